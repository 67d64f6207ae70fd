/*
 * Builds the parameters of each event and hands them to the analytics service. Stage events share
 * LogStage; ad events share LogCounted, which also updates the stored counter.
 */
#include "services/GameAnalytics.h"

#include "core/DataManager.h"
#include "engine/analytics/Analytics.h"

namespace plunge {

void GameAnalytics::Activate() {
    if (_analytics->IsInitialized()) {
        _analytics->OnAppActivate();
        return;
    }
    // The callback captures this, so the object must still exist when the service has started.
    _analytics->Initialize([this] {
        _analytics->OnAppActivate();
        LogAccess();
    });
}

void GameAnalytics::LogAccess() { _analytics->LogEvent(FBLogConst::Access, {{"Group", _dataManager->UserKey()}}); }

void GameAnalytics::LogInterstitialShown(int stage) {
    LogCounted(FBLogConst::IS, "IsCount", &DataManager::ISShowCount, &DataManager::SetISShowCount, stage);
}

void GameAnalytics::LogRewardedSkip(int stage) {
    LogCounted(FBLogConst::RV, "RvCount", &DataManager::RVShowCount, &DataManager::SetRVShowCount, stage);
}

void GameAnalytics::LogGameTry(int stage) { LogStage(FBLogConst::GameTry, stage); }

void GameAnalytics::LogClearStage(int stage) { LogStage(FBLogConst::ClearStage, stage); }

void GameAnalytics::LogCpClick(const std::string& gameKey) { _analytics->LogEvent(FBLogConst::CP, {{"CpGame", gameKey}}); }

void GameAnalytics::LogStage(const std::string& name, int stage) {
    _analytics->LogEvent(name, {{"Group", _dataManager->UserKey()}, {"Stage", std::to_string(stage)}});
}

// The two member pointers choose the counter, so both ad events take one path: a stored 4 becomes
// 5 and 5 is logged. The count is read back after the write, so the event carries what the store
// returns.
void GameAnalytics::LogCounted(const std::string& name, std::string_view countKey, int (DataManager::*read)() const,
    void (DataManager::*write)(int), int stage) {
    (_dataManager->*write)((_dataManager->*read)() + 1);
    const int count = (_dataManager->*read)();
    _analytics->LogEvent(
        name, {{"Group", _dataManager->UserKey()}, {countKey, std::to_string(count)}, {"Stage", std::to_string(stage)}});
}

}  // namespace plunge
