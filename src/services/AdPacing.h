#pragma once

namespace plunge {

// When the game may show ads: interstitials after a countdown in scaled game time, and which ads
// a lobby entry keeps loaded as the player gets further.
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
    // One frame's scaled delta time; no floor, so the countdown goes below zero.
    void Advance(float deltaTime) { _remainedIsTime -= deltaTime; }
    // The countdown has run out (zero or below).
    bool InterstitialDue() const { return _remainedIsTime <= 0.0f; }

private:
    float _remainedIsTime = kInitialIsTime;
};

}  // namespace plunge
