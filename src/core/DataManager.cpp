/*
 * Keeps the player's saved values in the preference store and checks them on the way in and out.
 * Initialize reports bad stored values to the trace, then, if remote settings exist, installs a
 * check on their answers and listens for completion. A completed answer overwrites the stored user
 * key and interstitial interval, and later reads see it at once because nothing is cached here.
 * Several getters also write: a missing key is filled with its default on the first read.
 */
#include "core/DataManager.h"

#include "core/GameSettings.h"
#include "core/PrefRules.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/remote/RemoteSettings.h"
#include "engine/text/ConcatWarning.h"
#include "engine/text/Quoted.h"
#include "engine/world/World.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

namespace plunge {

namespace {

constexpr const char* kCurrentStage = "currentStage";
constexpr const char* kDisabledSound = "disabledSound";
constexpr const char* kDisabledHaptic = "disabledHaptic";
constexpr const char* kInterstitialInterval = "interstitialInterval";
constexpr const char* kUserKey = "userKey";
constexpr const char* kIsShowCount = "isShowCount";
constexpr const char* kRvShowCount = "rvShowCount";
constexpr const char* kPlaySeconds = "playSeconds";
constexpr const char* kRemoteUserKey = "UserKey";
constexpr const char* kRemoteInterstitialInterval = "InterstitialInterval";
constexpr const char* kDefaultUserKey = "default";
constexpr int kResponseOk = 200;
// The user key goes into every analytics event: a short printable text.
constexpr std::size_t kLongestUserKey = 64;
constexpr long long kLongestInterstitialInterval = 86400;  // seconds: a day

// A plain range test on ASCII, so it does not depend on the locale, and the bytes of a multi-byte
// UTF-8 character fail it.
bool IsPrintable(char c) { return c >= ' ' && c <= '~'; }

// What a remote value that is not the expected kind was instead, without echoing much of it.
std::string Described(const nlohmann::json& value) {
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        if (text.empty()) return "an empty text";
        // Only the length is told here: 65 characters read as "a text of 65 characters".
        if (text.size() > kLongestUserKey) return "a text of " + std::to_string(text.size()) + " characters";
        return "the text " + Quoted(text);
    }
    if (value.is_number()) return value.dump();
    // Covers the remaining kinds by name, for example "a JSON array".
    return std::string("a JSON ") + value.type_name();
}

bool IsUserKey(const nlohmann::json& value) {
    if (!value.is_string()) return false;
    const std::string& text = value.get_ref<const std::string&>();
    // The size counts bytes, which equals characters here because the printable test lets only
    // ASCII through.
    return !text.empty() && text.size() <= kLongestUserKey && std::all_of(text.begin(), text.end(), IsPrintable);
}

bool IsInterstitialInterval(const nlohmann::json& value) {
    // Tested first, since a huge unsigned value read as signed could turn negative. 86400 passes,
    // 86401 does not.
    if (value.is_number_unsigned()) return value.get<unsigned long long>() <= kLongestInterstitialInterval;
    // Fractions are refused by kind, so 60.0 fails although its value is whole.
    if (!value.is_number_integer()) return false;
    const long long seconds = value.get<long long>();
    return seconds >= 0 && seconds <= kLongestInterstitialInterval;
}

// An answer with a bad value of either key is refused whole, so the stored pair stays consistent.
std::vector<std::string> RemoteAnswerProblems(const nlohmann::json& settings) {
    // An empty list means the answer is accepted. Both keys are examined, so one answer can report
    // two problems.
    std::vector<std::string> problems;
    const auto userKey = settings.find(kRemoteUserKey);
    // A missing key is no problem: an answer may carry one of the two, and the other stored value
    // then stays.
    if (userKey != settings.end() && !IsUserKey(*userKey)) {
        PLUNGE_CONCAT_WARNING_OFF  // a false positive of GCC 12
        problems.push_back(std::string("'") + kRemoteUserKey + "' must be a text of 1 to " +
                           std::to_string(kLongestUserKey) + " printable characters, got " + Described(*userKey));
        PLUNGE_CONCAT_WARNING_ON
    }
    const auto interval = settings.find(kRemoteInterstitialInterval);
    if (interval != settings.end() && !IsInterstitialInterval(*interval)) {
        PLUNGE_CONCAT_WARNING_OFF  // a false positive of GCC 12
        problems.push_back(std::string("'") + kRemoteInterstitialInterval + "' must be a whole number of seconds from 0 to " +
                           std::to_string(kLongestInterstitialInterval) + ", got " + Described(*interval));
        PLUNGE_CONCAT_WARNING_ON
    }
    return problems;
}

}  // namespace

// Game settings and the store come through Resolve; remote settings and the world through
// TryResolve, because the class works without them.
DataManager::DataManager(Resolver& resolver)
    : _gameSettings(&resolver.Resolve<GameSettings>()),
      _store(&resolver.Resolve<PreferenceStore>()),
      _remote(resolver.TryResolve<RemoteSettings>()) {
    if (World* world = resolver.TryResolve<World>()) _trace = &world->GetTrace();
}

void DataManager::Initialize() {
    // Comes before the early return, so stored values are reported even without remote settings.
    ReportBadStored();
    if (_remote == nullptr) return;
    // Installed before the subscription, so no completion is handled here without the check in
    // place.
    _remote->SetAnswerCheck(&RemoteAnswerProblems);
    _remoteSubscription = _remote->Completed().Subscribe([this](const RemoteSettingsResult& result) {
        OnRemoteSettingsCompleted(result.updatedFromServer, result.settingsChanged, result.responseCode);
    });
}

int DataManager::CurrentStage() const { return _store->GetInt(kCurrentStage); }
void DataManager::SetCurrentStage(int value) { _store->SetInt(kCurrentStage, value); }
bool DataManager::DisabledSound() const { return _store->GetBool(kDisabledSound); }
void DataManager::SetDisabledSound(bool value) { _store->SetBool(kDisabledSound, value); }
bool DataManager::DisabledHaptic() const { return _store->GetBool(kDisabledHaptic); }
void DataManager::SetDisabledHaptic(bool value) { _store->SetBool(kDisabledHaptic, value); }

int DataManager::InterstitialInterval() const {
    // The first read stores the settings' value. A later change to the settings does not reach a
    // store that already holds a valid interval.
    return IntWithDefault(kInterstitialInterval, _gameSettings->InterstitialInterval());
}
void DataManager::SetInterstitialInterval(int value) { _store->SetInt(kInterstitialInterval, value); }

// Const, yet it writes the default into the store when the key is missing. A stored key that
// breaks the rules is answered with the default but left in the store.
std::string DataManager::UserKey() const {
    if (!_store->HasKey(kUserKey)) _store->SetString(kUserKey, kDefaultUserKey);
    return IsValid(kUserKey) ? _store->GetString(kUserKey) : kDefaultUserKey;
}
void DataManager::SetUserKey(const std::string& value) { _store->SetString(kUserKey, value); }

int DataManager::PlaySeconds() const { return IntWithDefault(kPlaySeconds, 0); }
void DataManager::SetPlaySeconds(int value) { _store->SetInt(kPlaySeconds, value); }

int DataManager::ISShowCount() const { return IntWithDefault(kIsShowCount, 0); }
void DataManager::SetISShowCount(int value) { _store->SetInt(kIsShowCount, value); }
int DataManager::RVShowCount() const { return IntWithDefault(kRvShowCount, 0); }
void DataManager::SetRVShowCount(int value) { _store->SetInt(kRvShowCount, value); }

bool DataManager::HasKey(std::string_view key) const { return _store->HasKey(key); }

// Three cases: a missing key is stored as `fallback` and read back, a valid value is returned, and
// a bad one yields `fallback` while the store keeps it. For the play seconds a missing key thus
// becomes a stored 0.
int DataManager::IntWithDefault(std::string_view key, int fallback) const {
    if (!_store->HasKey(key)) _store->SetInt(key, fallback);
    return IsValid(key) ? _store->GetInt(key) : fallback;
}

// The stage index's range is the catalogue's: the stage preparation checks that one.
bool DataManager::IsValid(std::string_view key) const {
    // An absent value counts as valid. The empty last argument stands for the stage count, which
    // is not known here.
    const std::optional<PrefValue> value = _store->Get(key);
    return !value || PrefRules::Problem(key, *value, std::nullopt).empty();
}

void DataManager::ReportBadStored() const {
    // Without a world there is no trace to write to.
    if (_trace == nullptr) return;
    for (const char* key : {kCurrentStage, kDisabledSound, kDisabledHaptic, kInterstitialInterval, kUserKey, kIsShowCount,
                            kRvShowCount, kPlaySeconds}) {
        // Absent keys are skipped. A stage index held as an int is left out, but one of another
        // kind still goes through the rules.
        const std::optional<PrefValue> value = _store->Get(key);
        // A stored stage index is checked against the catalogue when the stage is prepared.
        if (value && !(PrefRules::NeedsStageCount(key) && std::holds_alternative<int>(*value))) {
            const std::string problem = PrefRules::Problem(key, *value, std::nullopt);
            if (!problem.empty()) _trace->Log("prefs: stored " + problem + "; playing with the default");
        }
    }
}

void DataManager::OnRemoteSettingsCompleted(bool wasUpdatedFromServer, bool settingsChanged, int serverResponse) {
    (void)wasUpdatedFromServer;
    (void)settingsChanged;
    // Any other response code leaves the stored pair as it was. The two flags are ignored, so a
    // 200 writes its values even when nothing changed.
    if (serverResponse != kResponseOk) return;
    // Each key is written only if the remote settings hold it, so the other stored value survives.
    if (_remote->HasKey(kRemoteUserKey)) _store->SetString(kUserKey, _remote->GetString(kRemoteUserKey));
    if (_remote->HasKey(kRemoteInterstitialInterval)) {
        _store->SetInt(kInterstitialInterval, _remote->GetInt(kRemoteInterstitialInterval));
    }
}

}  // namespace plunge
