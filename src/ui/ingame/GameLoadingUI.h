#pragma once

#include "engine/scene/Component.h"

namespace plunge {

class GameManager;
class Image;
enum class GameStates;

// The loading screen: fixes frame rate and orientation at creation, opens the game in
// GameLoading with the logo fading in, and moves on to the lobby after the loading time.
class GameLoadingUI : public Component {
public:
    static constexpr float kDefaultLoadingTime = 1.0f;

    explicit GameLoadingUI(Image& logoImage, float loadingTime = kDefaultLoadingTime)
        : _logoImage(&logoImage), _loadingTime(loadingTime) {}

    void Inject(Resolver& resolver) override;

protected:
    void Awake() override;
    void Start() override;

private:
    static constexpr int kFrameRate = 60;
    static constexpr float kLogoFadeSeconds = 1.0f;

    void OnGameStateChange(GameStates state);

    GameManager* _gameManager = nullptr;
    Image* _logoImage;
    float _loadingTime;
};

}  // namespace plunge
