#pragma once

#include "engine/di/Lifecycle.h"
#include "engine/reactive/Subscription.h"
#include "engine/scene/Resolver.h"

#include <string>
#include <string_view>

namespace plunge {

class GameSettings;
class PreferenceStore;
class RemoteSettings;
class Trace;

// The only reader and writer of the preference store. Holds no values: every read goes to the
// store and every write is stored at once. Copies the two remote keys into the store on a 200
// whose values pass the check. A stored value the game would not take reads as its default, and
// is named in a trace `log` at start.
class DataManager : public IInitializable {
public:
    explicit DataManager(Resolver& resolver);
    // `remote` may be null (no remote settings service in this run).
    DataManager(GameSettings& gameSettings, PreferenceStore& store, RemoteSettings* remote)
        : _gameSettings(&gameSettings), _store(&store), _remote(remote) {}

    // Hooks the remote settings service's completion and sets its answer check: a "UserKey" of 1
    // to 64 printable characters, an "InterstitialInterval" of 0 to 86,400 seconds.
    void Initialize() override;

    int CurrentStage() const;
    void SetCurrentStage(int value);
    bool DisabledSound() const;
    void SetDisabledSound(bool value);
    bool DisabledHaptic() const;
    void SetDisabledHaptic(bool value);
    // Stores GameSettings.InterstitialInterval at the first read.
    int InterstitialInterval() const;
    void SetInterstitialInterval(int value);
    // Stores "default" at the first read.
    std::string UserKey() const;
    void SetUserKey(const std::string& value);
    int ISShowCount() const;
    void SetISShowCount(int value);
    int RVShowCount() const;
    void SetRVShowCount(int value);
    // Whole seconds of scaled play since the first start, kept while the ad promise counts them.
    int PlaySeconds() const;
    void SetPlaySeconds(int value);
    bool HasKey(std::string_view key) const;

private:
    int IntWithDefault(std::string_view key, int fallback) const;
    bool IsValid(std::string_view key) const;
    void ReportBadStored() const;
    void OnRemoteSettingsCompleted(bool wasUpdatedFromServer, bool settingsChanged, int serverResponse);

    GameSettings* _gameSettings = nullptr;
    PreferenceStore* _store = nullptr;
    RemoteSettings* _remote = nullptr;
    Trace* _trace = nullptr;  // null: bad stored values are not reported
    Subscription _remoteSubscription;
};

}  // namespace plunge
