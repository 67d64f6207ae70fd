#pragma once

#include <string>
#include <string_view>

namespace plunge {

class Analytics;
class DataManager;

// The game's six analytics events with their parameters, and the two ad counters kept in the
// store. Every event but "CP" carries the player's group first.
class GameAnalytics {
public:
    // The event names.
    struct FBLogConst {
        static inline const std::string Access = "Access";
        static inline const std::string IS = "IS";
        static inline const std::string RV = "RV";
        static inline const std::string CP = "CP";
        static inline const std::string GameTry = "GameTry";
        static inline const std::string ClearStage = "ClearStage";
    };

    // Both must outlive this.
    GameAnalytics(Analytics& analytics, DataManager& dataManager) : _analytics(&analytics), _dataManager(&dataManager) {}

    // Reports an app activation; the first time, starts the service instead and, once it has
    // started, reports the activation and logs "Access". So "Access" comes once a launch.
    void Activate();

    void LogAccess();
    // Counts the closed interstitial in the store and logs the new count.
    void LogInterstitialShown(int stage);
    // Counts the closed rewarded ad in the store and logs the new count.
    void LogRewardedSkip(int stage);
    void LogGameTry(int stage);
    void LogClearStage(int stage);
    void LogCpClick(const std::string& gameKey);

private:
    void LogStage(const std::string& name, int stage);
    // Adds one to a stored counter, then logs it under `countKey`.
    void LogCounted(const std::string& name, std::string_view countKey, int (DataManager::*read)() const,
        void (DataManager::*write)(int), int stage);

    Analytics* _analytics;
    DataManager* _dataManager;
};

}  // namespace plunge
