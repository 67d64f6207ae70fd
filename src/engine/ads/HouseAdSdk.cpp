/*
 * Plays the part of an ad SDK inside the game, with overlays and a banner built in the scene.
 * Requests change the state of a unit and put their reports on a queue, which Update drains by the
 * unscaled clock, so events reach listeners later and in order. A full-screen ad goes from Load to
 * ready, then Show, and ends with Close from its overlay. Only one such ad can be on screen, and
 * the mode makes chosen steps fail.
 */
#include "engine/ads/HouseAdSdk.h"

#include "engine/ads/HouseAdViews.h"
#include "engine/scene/GameObject.h"
#include "engine/world/World.h"

#include <algorithm>

namespace plunge {

namespace {
constexpr std::string_view kBannerRole = "banner";
constexpr const char* kRewardLabel = "reward";
constexpr const char* kNotInitializedMessage = "the SDK is not initialised";

const char* OverlayTitle(AdFormat format) {
    return format == AdFormat::Rewarded ? "Rewarded house ad" : "House ad";
}
}  // namespace

// Unscaled, so ads go on loading and earning rewards while the game's time scale is 0.
double HouseAdSdk::Now() const { return GetWorld().GetTime().UnscaledSeconds(); }

// Even with 0 seconds the action waits for the queue to run, so a caller gets control back before
// any report of its request arrives.
void HouseAdSdk::After(double seconds, std::function<void()> action) {
    _queue.Schedule(Now() + seconds, std::move(action));
}

void HouseAdSdk::Update() { _queue.RunDue(Now()); }

void HouseAdSdk::OnDestroy() {
    // The views are scene objects of their own and would stay behind; a handle is tested first
    // because its view may not have been built.
    for (Handle<GameObject>* view : {&_interstitialOverlay, &_rewardedOverlay, &_banner}) {
        if (*view) GetScene().Destroy(**view);
    }
}

// Callers pass the role name as unit, never the ad unit id or the key, which must not reach the
// trace.
void HouseAdSdk::Record(std::string_view action, std::string_view unit) const {
    Trace& trace = GetWorld().GetTrace();
    if (!trace.Enabled()) return;
    TraceFields fields = {{"action", action}};
    if (!unit.empty()) fields.Add("unit", unit);
    trace.Record("ad", std::move(fields));
}

// Finds the unit or appends a new one. Delayed work keeps the index, because appending can move
// the elements and leave a reference dangling.
std::size_t HouseAdSdk::UnitIndexOf(AdFormat format, const std::string& unitId) {
    for (std::size_t i = 0; i < _units.size(); ++i) {
        if (_units[i].format == format && _units[i].id == unitId) return i;
    }
    _units.push_back(Unit{format, unitId});
    return _units.size() - 1;
}

// The reference holds only until another unit is added.
HouseAdSdk::Unit& HouseAdSdk::UnitOf(AdFormat format, const std::string& unitId) { return _units[UnitIndexOf(format, unitId)]; }

// Unlike UnitIndexOf it adds nothing, so asking whether an ad is ready leaves the list as it was.
const HouseAdSdk::Unit* HouseAdSdk::FindUnit(AdFormat format, const std::string& unitId) const {
    auto it = std::find_if(_units.begin(), _units.end(),
                           [&](const Unit& unit) { return unit.format == format && unit.id == unitId; });
    return it == _units.end() ? nullptr : &*it;
}

void HouseAdSdk::SetSdkKey(const std::string& key) {
    // The house ads need no key; a real backend would hand it on.
    (void)key;
    Record("set_key");
}

void HouseAdSdk::Initialize(std::function<void()> completion) {
    Record("init");
    // Once initialised, a further completion is only queued. Before that it joins the waiting
    // list: calls made during the start-up share its one timer, and in NeverInit mode the list is
    // never run.
    if (_initialized) {
        After(0.0, std::move(completion));
        return;
    }
    _initCompletions.push_back(std::move(completion));
    if (_initializing || _mode == HouseAdMode::NeverInit) return;
    _initializing = true;
    After(kInitializeSeconds, [this] { CompleteInitialization(); });
}

void HouseAdSdk::CompleteInitialization() {
    // Set before the completions run, so they can load ads at once.
    _initialized = true;
    Record("initialized");
    // The list is moved out first, so the loop does not depend on a member that a completion might
    // cause to change.
    std::vector<std::function<void()>> completions = std::move(_initCompletions);
    _initCompletions.clear();
    for (auto& completion : completions) completion();
}

void HouseAdSdk::Load(AdFormat format, const std::string& unitId) {
    Record("load", AdFormatName(format));
    // The unit's record is made at its first request, even one the SDK is not ready for, so the
    // request asked again when it is ready (often in play) makes nothing new.
    const std::size_t index = UnitIndexOf(format, unitId);
    // The request is answered with a failure and not kept, so the caller has to ask again after
    // initialisation.
    if (!_initialized) {
        PostFailure(false, format, unitId, kErrorNotInitialized, kNotInitializedMessage);
        return;
    }
    Unit& unit = _units[index];
    if (unit.loading) return;  // the load under way answers this request too
    unit.loading = true;
    After(kLoadSeconds, [this, index] { FinishLoad(index); });
}

void HouseAdSdk::FinishLoad(std::size_t index) {
    Unit& unit = _units[index];
    // Cleared before the result is reported, so a listener may ask for the next load from its
    // handler.
    unit.loading = false;
    if (_mode == HouseAdMode::FailLoad) {
        PostFailure(false, unit.format, unit.id, kErrorNoFill, "no ad to show");
        return;
    }
    // Set before the event, so a listener that calls IsReady or Show straight away finds the ad.
    unit.ready = true;
    Record("loaded", AdFormatName(unit.format));
    Events(unit.format).onLoaded.OnNext(unit.id);
}

void HouseAdSdk::PostFailure(bool display, AdFormat format, const std::string& unitId, int code, std::string message) {
    // The failure holds its own copy of the id and message, since the caller's strings may be gone
    // when it is delivered.
    After(0.0, [this, display, format, failure = AdFailure{unitId, code, std::move(message)}] {
        Record(display ? "display_failed" : "load_failed", AdFormatName(format));
        FullScreenAdEvents& events = Events(format);
        (display ? events.onDisplayFailed : events.onLoadFailed).OnNext(failure);
    });
}

bool HouseAdSdk::IsReady(AdFormat format, const std::string& unitId) const {
    const Unit* unit = FindUnit(format, unitId);
    return _initialized && unit != nullptr && unit->ready;
}

// The first reason that applies is the one reported. The simulated display failure is tested last,
// so it can only hit an ad that was ready to show.
std::optional<HouseAdSdk::Refusal> HouseAdSdk::RefusalOf(AdFormat format, const std::string& unitId) const {
    if (!_initialized) return Refusal{kErrorNotInitialized, kNotInitializedMessage};
    if (_shown) return Refusal{kErrorAlreadyShowing, "another ad is on screen"};
    if (!IsReady(format, unitId)) return Refusal{kErrorNotReady, "no ad is ready"};
    if (_mode == HouseAdMode::FailDisplay) return Refusal{kErrorDisplayFailed, "the ad could not be displayed"};
    return std::nullopt;
}

void HouseAdSdk::Show(AdFormat format, const std::string& unitId) {
    Record("show", AdFormatName(format));
    const std::optional<Refusal> refusal = RefusalOf(format, unitId);
    if (!refusal) {
        Display(format, unitId);
        return;
    }
    // A display that fails uses the ad up, as it does with a real SDK.
    if (refusal->code == kErrorDisplayFailed) UnitOf(format, unitId).ready = false;
    PostFailure(true, format, unitId, refusal->code, refusal->message);
}

void HouseAdSdk::Display(AdFormat format, const std::string& unitId) {
    // Used up as soon as it is shown: another Show of this unit needs a new load.
    UnitOf(format, unitId).ready = false;
    _shown = ShownAd{format, unitId, Now()};
    Overlay(format).SetActive(true);
    // Queued before the reward timer and before any Close, so onDisplayed comes first even if the
    // player closes the ad in the same frame.
    After(0.0, [this, format, unitId] {
        Record("displayed", AdFormatName(format));
        Events(format).onDisplayed.OnNext(unitId);
    });
    if (format != AdFormat::Rewarded) return;
    // The action may rely on _shown, because Close cancels this timer whenever it clears the ad.
    _shown->rewardTimer = _queue.Schedule(Now() + kRewardSeconds, [this] {
        // Marked before the listeners hear of it, so closing the ad from a reward handler does not
        // grant a second reward.
        _shown->rewarded = true;
        Reward(_shown->unitId);
    });
}

// Ends the ad on screen; with none there it does nothing, so a second tap cannot send onHidden
// twice.
void HouseAdSdk::Close() {
    if (!_shown) return;
    // Copied because the next line clears the original, which frees the screen for another ad at
    // once.
    const ShownAd shown = *_shown;
    _shown.reset();
    Overlay(shown.format).SetActive(false);
    if (shown.format == AdFormat::Rewarded) {
        _queue.Cancel(shown.rewardTimer);
        // Its timer may be due in this very frame but not yet run: the finger step comes first.
        const bool earned = Now() - shown.shownAt + AdEventQueue::kTimeEpsilon >= kRewardSeconds;
        // Queued ahead of the hidden report, so a listener learns of the reward before the ad is
        // gone. An ad closed too early gets none.
        if (earned && !shown.rewarded) After(0.0, [this, unitId = shown.unitId] { Reward(unitId); });
    }
    After(0.0, [this, format = shown.format, unitId = shown.unitId] {
        Record("hidden", AdFormatName(format));
        Events(format).onHidden.OnNext(unitId);
    });
}

void HouseAdSdk::Reward(const std::string& unitId) {
    Record("reward", AdFormatName(AdFormat::Rewarded));
    rewardedEvents.onRewarded.OnNext(AdReward{unitId, kRewardLabel, kRewardAmount});
}

// Builds the format's overlay on first use and keeps it for later ads, switching it on and off
// instead of building it again.
GameObject& HouseAdSdk::Overlay(AdFormat format) {
    Handle<GameObject>& overlay = format == AdFormat::Rewarded ? _rewardedOverlay : _interstitialOverlay;
    if (!overlay) {
        const std::string element = std::string("ad.") + std::string(AdFormatName(format));
        // The overlay is an object of its own and may outlive this component.
        auto close = [sdk = HandleOf(this)] {
            if (sdk) sdk->Close();
        };
        overlay = HandleOf(&HouseAdViews::BuildOverlay(GetScene(), element, OverlayTitle(format), close));
    }
    return *overlay;
}

void HouseAdSdk::CreateBanner(const std::string& unitId, BannerPosition position) {
    // Bottom centre is the only position there is.
    (void)position;
    Record("banner_create", kBannerRole);
    // Before initialisation the request is dropped without a report, so the banner must be created
    // again later.
    if (!_initialized) return;
    // There is one banner view: creating it for another unit reuses the view, and calls for the
    // former unit then have no effect.
    _bannerUnit = unitId;
    if (!_banner) _banner = HandleOf(&HouseAdViews::BuildBanner(GetScene()));
}

void HouseAdSdk::ShowBanner(const std::string& unitId) {
    Record("banner_show", kBannerRole);
    // Ignored unless the banner exists and belongs to this unit.
    if (_banner && _bannerUnit == unitId) _banner->SetActive(true);
}

void HouseAdSdk::HideBanner(const std::string& unitId) {
    Record("banner_hide", kBannerRole);
    if (_banner && _bannerUnit == unitId) _banner->SetActive(false);
}

}  // namespace plunge
