/*
 * Chooses and owns the services behind the game's interfaces, by run kind, launch options and what
 * the platform supplies. The helpers each pick one implementation, and the constructor wires them
 * together in member order, since later members hold references to earlier ones. It then registers
 * the per-frame systems with the world. Bind publishes the services in the container, and the
 * destructor flushes the on-disk preferences.
 */
#include "app/GameBackends.h"

#include "engine/ads/HouseAdSdk.h"
#include "engine/audio/ClipSynth.h"
#include "engine/audio/SilentOutput.h"
#include "engine/audio/WavFileOutput.h"
#include "engine/device/HeadlessSharing.h"
#include "engine/device/HeadlessUrlOpener.h"
#include "engine/haptics/NullHaptics.h"
#include "engine/http/PlatformTransport.h"
#include "engine/io/DataDirectory.h"
#include "engine/platform/sdl/SdlAudioDevice.h"
#include "engine/platform/sdl/SdlRumble.h"
#include "engine/platform/sdl/SdlSharing.h"
#include "engine/platform/sdl/SdlUrlOpener.h"
#include "engine/world/World.h"

namespace plunge {

namespace {

using Kind = GameBackends::Kind;

// Headless, answers land at a fixed game time after their request, so a run is reproducible; in
// the window they land as they come.
HttpPacing Pacing(const Time& time, Kind kind) {
    if (kind == Kind::Window) return {};
    // The lambda keeps a reference to the world's clock, so that clock must outlive every client
    // given this pacing. Unscaled time is used, so the delay does not follow the game's time
    // scale.
    return {[&time] { return time.UnscaledSeconds(); }, HttpPacing::kHeadlessDelay};
}

Analytics::Options AnalyticsOptions(const DeploymentSettings& deployment, const Time& time, Kind kind) {
    Analytics::Options options;
    options.endpoint = deployment.Get(SettingId::AnalyticsUrl);
    options.upload.pacing = Pacing(time, kind);
    return options;
}

AttributionClient::Options AttributionOptions(const DeploymentSettings& deployment, const Time& time, Kind kind,
                                              bool keepsRecord, std::ostream& err) {
    AttributionClient::Options options;
    // The constructor passes false here for memory stores, so such a run keeps no attribution
    // record.
    options.keepsRecord = keepsRecord;
    options.apiKey = deployment.Get(SettingId::AttributionKey);
    options.endpoint = deployment.Get(SettingId::AttributionUrl);
    options.pacing = Pacing(time, kind);
    options.err = &err;
    return options;
}

std::unique_ptr<AudioOutput> OpenOutput(Mixer& mixer, const LaunchOptions& options, Kind kind, std::ostream& err) {
    // A requested WAV file wins over the run kind, so a window run with audioOut writes the file
    // and opens no device.
    if (options.audioOut) return std::make_unique<WavFileOutput>(mixer, *options.audioOut);
    if (kind == Kind::Window) {
        return SdlAudioDevice::OpenOrSilent(mixer, [&err](std::string_view line) { err << "plunge: " << line << "\n"; });
    }
    return std::make_unique<SilentOutput>(mixer);
}

// The sqlite pointer is set only for the on-disk store. With memory stores it stays null, which is
// how the destructor knows there is nothing to flush.
std::unique_ptr<PreferenceStore> OpenStore(const LaunchOptions& options, Trace& trace, std::ostream& err,
                                           SqlitePreferenceStore*& sqlite) {
    if (options.memoryStores) {
        auto memory = std::make_unique<MemoryPreferenceStore>(&trace);
        // Seeded straight into the inner store, before the WrittenPreferenceStore wraps it, so the
        // platform is not told of these starting values as writes.
        for (const PrefEntry& entry : options.memoryPrefs) memory->Set(entry.key, entry.value);
        return memory;
    }
    auto store = std::make_unique<SqlitePreferenceStore>(DataDirectory(options.dataDir), trace, err);
    sqlite = store.get();
    return store;
}

// Builds the log inside one of the two optionals and returns a reference to it. Those are members
// declared before the analytics, so the log exists first and is destroyed after its user.
AnalyticsStore& EventsOf(std::optional<EventStore>& events, std::optional<MemoryAnalyticsStore>& memory,
                         const LaunchOptions& options, Trace& trace, std::ostream& err) {
    if (options.memoryStores) return memory.emplace();
    return events.emplace(options.dataDir / EventLog::kFileName, trace, &err);
}

std::unique_ptr<UrlOpener> OpenUrlOpener(Trace& trace, Kind kind) {
    if (kind == Kind::Window) return std::make_unique<SdlUrlOpener>(trace);
    return std::make_unique<HeadlessUrlOpener>(trace);
}

// The platform's factory comes first, whatever the run kind; the kind decides only when there is
// none.
std::unique_ptr<Sharing> OpenSharing(Trace& trace, Kind kind, const PlatformBackends& platform) {
    if (platform.sharing) return platform.sharing(trace);
    if (kind == Kind::Window) return std::make_unique<SdlSharing>(trace);
    return std::make_unique<HeadlessSharing>(trace);
}

}  // namespace

// Members are initialised in the order of the header, not of this list, and the code depends on
// it. The sqlite pointer is declared before the store, so its null default is in place before
// OpenStore sets it; declared after, the default would wipe it out. The transport likewise comes
// before the three clients that borrow it, and the mixer before its output and source.
GameBackends::GameBackends(World& world, const LaunchOptions& options, DeploymentSettings deployment,
                           HouseAdMode adMode, std::ostream& err, Kind kind, PlatformBackends platform,
                           std::shared_ptr<ClipSet> clips)
    : _deployment(std::move(deployment)),
      _adMode(adMode),
      _store(OpenStore(options, world.GetTrace(), err, _sqliteStore)),
      _prefs(*_store, std::move(platform.prefsWritten)),
      _http(MakePlatformTransport()),
      _remote(world.GetTrace(), options.dataDir, *_http,
              {.address = _deployment.Get(SettingId::RemoteSettingsUrl), .pacing = Pacing(world.GetTime(), kind)}),
      _analytics(world.GetTime(), world.GetTrace(), EventsOf(_events, _memoryEvents, options, world.GetTrace(), err), *_http,
                 AnalyticsOptions(_deployment, world.GetTime(), kind)),
      _attribution(world.GetTrace(), options.dataDir, *_http, AttributionOptions(_deployment, world.GetTime(), kind, !options.memoryStores, err)),
      _urlOpener(OpenUrlOpener(world.GetTrace(), kind)),
      _sharing(OpenSharing(world.GetTrace(), kind, platform)),
      _clips(clips ? std::move(clips) : std::make_shared<ClipSet>(ClipSynth::All())),
      _output(OpenOutput(_mixer, options, kind, err)),
      _outputStep(*_output),
      _source(_mixer, world.GetTrace()),
      _headlessDirector(world.GetTrace()),
      _director(platform.replayDirector != nullptr ? platform.replayDirector : &_headlessDirector) {
    if (platform.haptics) {
        _haptics = platform.haptics(world.GetTrace());
    } else if (kind == Kind::Window) {
        auto rumble = std::make_unique<SdlRumble>(world.GetTrace());
        // Taken before the move below empties the unique_ptr. It lets ControllersChanged reach the
        // rumble's own Replug through a non-owning pointer.
        _rumble = rumble.get();
        _haptics = std::move(rumble);
    } else {
        _haptics = std::make_unique<NullHaptics>(world.GetTrace());
    }
    world.AddSystem(_remote);
    world.AddSystem(_analytics);
    world.AddSystem(_attribution);
    world.AddSystem(_outputStep);
}

GameBackends::~GameBackends() {
    // The body runs before any member is destroyed, so the store is still alive here.
    if (_sqliteStore != nullptr) _sqliteStore->Flush();
}

void GameBackends::ControllersChanged() {
    // Does nothing with headless or platform haptics, where no SdlRumble was made.
    if (_rumble != nullptr) _rumble->Replug();
}

// Call once the world's scene can take objects. Most services are bound under their interface, so
// users do not depend on the implementation chosen above.
void GameBackends::Bind(World& world) {
    HouseAdSdk& ads = world.GetScene().CreateObject("AdSdk").AddComponent<HouseAdSdk>(_adMode);
    Container& c = world.GetContainer();
    // The wrapper is bound, not the inner store, so that writes made through the container are
    // reported to the platform.
    c.BindInstance<PreferenceStore>(_prefs);
    c.BindInstance(_remote);
    c.BindInstance(_analytics);
    c.BindInstance(_attribution);
    c.BindInstance<UrlOpener>(*_urlOpener);
    c.BindInstance<Sharing>(*_sharing);
    c.BindInstance<ReplayDirector>(*_director);
    c.BindInstance<Haptics>(*_haptics);
    // One object under two types: users of the interface and of the concrete class reach the same
    // SDK.
    c.BindInstance<HouseAdSdk, AdSdk>(ads);
    c.BindInstance(_deployment);
    c.BindInstance(*_clips);
}

}  // namespace plunge
