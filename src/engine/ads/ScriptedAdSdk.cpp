/*
 * Stands in for an ad SDK under a script: calls coming in are only written down, and events going
 * out are pushed by the Fire methods. The two sides are not linked, so Load causes no loaded
 * event, firing one does not make a unit ready, and Show does not use readiness up. A script that
 * wants a believable sequence has to call SetReady and the Fire methods itself, in the order it
 * needs.
 */
#include "engine/ads/ScriptedAdSdk.h"

#include <algorithm>

namespace plunge {

namespace {
std::string FormatAndUnit(AdFormat format, const std::string& unitId) {
    return std::string(AdFormatName(format)) + " " + unitId;
}
}  // namespace

// Joins the parts with one space, or leaves the operation alone when there is no detail:
// "ShowBanner" and "b1" give "ShowBanner b1". It is const because IsReady, a const query, records
// itself too.
void ScriptedAdSdk::Note(std::string_view operation, std::string_view detail) const {
    std::string line(operation);
    if (!detail.empty()) line.append(" ").append(detail);
    _calls.push_back(std::move(line));
}

void ScriptedAdSdk::SetSdkKey(const std::string& key) {
    _sdkKey = key;
    Note("SetSdkKey");
}

// The completion is only stored; it waits for CompleteInitialization, so a script decides how long
// initialisation takes.
void ScriptedAdSdk::Initialize(std::function<void()> completion) {
    _completions.push_back(std::move(completion));
    Note("Initialize");
}

void ScriptedAdSdk::Load(AdFormat format, const std::string& unitId) { Note("Load", FormatAndUnit(format, unitId)); }

bool ScriptedAdSdk::IsReady(AdFormat format, const std::string& unitId) const {
    Note("IsReady", FormatAndUnit(format, unitId));
    // Format and unit id must both match, so the same id under another format is a different
    // entry.
    return std::find(_ready.begin(), _ready.end(), std::pair(format, unitId)) != _ready.end();
}

void ScriptedAdSdk::Show(AdFormat format, const std::string& unitId) { Note("Show", FormatAndUnit(format, unitId)); }

void ScriptedAdSdk::CreateBanner(const std::string& unitId, BannerPosition position) {
    (void)position;  // there is only the bottom centre
    Note("CreateBanner", unitId + " bottom-center");
}

void ScriptedAdSdk::ShowBanner(const std::string& unitId) { Note("ShowBanner", unitId); }

void ScriptedAdSdk::HideBanner(const std::string& unitId) { Note("HideBanner", unitId); }

// Erasing first keeps each pair in the list at most once: setting a unit ready twice and then not
// ready once leaves it not ready.
void ScriptedAdSdk::SetReady(AdFormat format, const std::string& unitId, bool ready) {
    std::erase(_ready, std::pair(format, unitId));
    if (ready) _ready.emplace_back(format, unitId);
}

void ScriptedAdSdk::CompleteInitialization() {
    // The list is taken out before it is run: a completion that calls Initialize again adds to the
    // emptied member, not to the vector being looped over, and its new completion waits for the
    // next call.
    std::vector<std::function<void()>> completions = std::move(_completions);
    _completions.clear();
    for (auto& completion : completions) completion();
}

void ScriptedAdSdk::FireLoaded(AdFormat format, const std::string& unitId) { Events(format).onLoaded.OnNext(unitId); }

void ScriptedAdSdk::FireLoadFailed(AdFormat format, const std::string& unitId, int code) {
    Events(format).onLoadFailed.OnNext(AdFailure{unitId, code, "scripted load failure"});
}

void ScriptedAdSdk::FireDisplayed(AdFormat format, const std::string& unitId) {
    Events(format).onDisplayed.OnNext(unitId);
}

void ScriptedAdSdk::FireDisplayFailed(AdFormat format, const std::string& unitId, int code) {
    Events(format).onDisplayFailed.OnNext(AdFailure{unitId, code, "scripted display failure"});
}

void ScriptedAdSdk::FireHidden(AdFormat format, const std::string& unitId) { Events(format).onHidden.OnNext(unitId); }

void ScriptedAdSdk::FireRewarded(const std::string& unitId, std::string label, int amount) {
    rewardedEvents.onRewarded.OnNext(AdReward{unitId, std::move(label), amount});
}

}  // namespace plunge
