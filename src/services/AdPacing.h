#pragma once

#include "services/AdPromise.h"

#include <optional>

namespace plunge {

// When the game may show ads: interstitials after a countdown in scaled game time (and, when the
// deployment promises it, only as the ad promise allows), and which ads a lobby entry keeps
// loaded as the player gets further.
class AdPacing {
public:
    // Seconds left before the first interstitial, until the stored interval is read.
    static constexpr float kInitialIsTime = 30.0f;

    // The ads a lobby entry asks to have loaded.
    struct LobbyAds {
        bool interstitial = false;
        bool rewarded = false;
        bool banner = false;
    };

    // Interstitials from stage index 0, rewarded ads from 1, the banner from 2; none below 0.
    static LobbyAds ForStage(int stage);

    // A full interval of whole seconds starts now.
    void Restart(int intervalSeconds);
    // Keeps the ad promise from now on; `playedSeconds` is the scaled play of earlier runs.
    void KeepPromise(double playedSeconds) { _promise.emplace(playedSeconds); }
    // The promise kept, or null.
    const AdPromise* Promise() const { return _promise ? &*_promise : nullptr; }

    // One frame's scaled delta time; no floor, so the countdown goes below zero.
    void Advance(float deltaTime);
    // An attempt starts; one ends, a success or not. Only the promise counts them.
    void CountAttempt();
    void CountResult(bool success);
    // An interstitial showed or closed.
    void MarkInterstitial();
    // The countdown has run out (zero or below) and the promise, if kept, allows one.
    bool InterstitialDue() const;

private:
    float _remainedIsTime = kInitialIsTime;
    std::optional<AdPromise> _promise;
};

}  // namespace plunge
