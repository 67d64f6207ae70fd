#include "app/GameBackends.h"

#include "engine/ads/HouseAdSdk.h"
#include "engine/audio/ClipSynth.h"
#include "engine/audio/SilentOutput.h"
#include "engine/audio/WavFileOutput.h"
#include "engine/io/DataDirectory.h"
#include "engine/world/World.h"

namespace plunge {

namespace {

// Headless, answers land at a fixed game time after their request, so a run is reproducible.
HttpPacing HeadlessPacing(const Time& time) {
    return {[&time] { return time.UnscaledSeconds(); }, HttpPacing::kHeadlessDelay};
}

Analytics::Options AnalyticsOptions(const DeploymentSettings& deployment, const Time& time) {
    Analytics::Options options;
    options.endpoint = deployment.Get(SettingId::AnalyticsUrl);
    options.upload.pacing = HeadlessPacing(time);
    return options;
}

AttributionClient::Options AttributionOptions(const DeploymentSettings& deployment, const Time& time, std::ostream& err) {
    AttributionClient::Options options;
    options.apiKey = deployment.Get(SettingId::AttributionKey);
    options.endpoint = deployment.Get(SettingId::AttributionUrl);
    options.pacing = HeadlessPacing(time);
    options.err = &err;
    return options;
}

std::unique_ptr<AudioOutput> OpenOutput(Mixer& mixer, const LaunchOptions& options) {
    if (options.audioOut) return std::make_unique<WavFileOutput>(mixer, *options.audioOut);
    return std::make_unique<SilentOutput>(mixer);
}

}  // namespace

GameBackends::GameBackends(World& world, const LaunchOptions& options, DeploymentSettings deployment,
                           HouseAdMode adMode, std::ostream& err)
    : _deployment(std::move(deployment)),
      _adMode(adMode),
      _store(DataDirectory(options.dataDir), world.GetTrace(), err),
      _remote(world.GetTrace(), options.dataDir, _http,
              {.address = _deployment.Get(SettingId::RemoteSettingsUrl), .pacing = HeadlessPacing(world.GetTime())}),
      _events(options.dataDir / EventLog::kFileName, world.GetTrace(), &err),
      _analytics(world.GetTime(), world.GetTrace(), _events, _http, AnalyticsOptions(_deployment, world.GetTime())),
      _attribution(world.GetTrace(), options.dataDir, _http, AttributionOptions(_deployment, world.GetTime(), err)),
      _urlOpener(world.GetTrace()),
      _clips(ClipSynth::All()),
      _output(OpenOutput(_mixer, options)),
      _outputStep(*_output),
      _source(_mixer, world.GetTrace()),
      _haptics(world.GetTrace()) {
    world.AddSystem(_remote);
    world.AddSystem(_analytics);
    world.AddSystem(_attribution);
    world.AddSystem(_outputStep);
}

GameBackends::~GameBackends() { _store.Flush(); }

void GameBackends::Bind(World& world) {
    HouseAdSdk& ads = world.GetScene().CreateObject("AdSdk").AddComponent<HouseAdSdk>(_adMode);
    Container& c = world.GetContainer();
    c.BindInstance<SqlitePreferenceStore, PreferenceStore>(_store);
    c.BindInstance(_remote);
    c.BindInstance(_analytics);
    c.BindInstance(_attribution);
    c.BindInstance<HeadlessUrlOpener, UrlOpener>(_urlOpener);
    c.BindInstance<NullHaptics, Haptics>(_haptics);
    c.BindInstance<HouseAdSdk, AdSdk>(ads);
    c.BindInstance(_deployment);
    c.BindInstance(_clips);
}

}  // namespace plunge
