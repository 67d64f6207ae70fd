#pragma once

#include "diver/CrashReaction.h"
#include "engine/di/Lifecycle.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Sprite.h"
#include "stages/EntryReactions.h"

#include <glm/glm.hpp>
#include <vector>

namespace plunge {

class GameManager;
class RectTransform;
class ResourceManager;
class RoundGaugeUI;
enum class GameStates;
enum class PlayerStates;

// The in-game layer: drives the power gauge during the crouch, shows flip pictures, the entry
// badges, the amazing effect and the smash badge, and offers retry while the diver is in the
// air. Its object is active exactly while the game state is InGame.
class InGameUI : public Component, public IInitializable, public CrashReaction, public EntryReactions {
public:
    // What the scene sets. Badges are rectangles whose objects carry an image and start hidden.
    struct Elements {
        RectTransform* flipPosition = nullptr;
        RectTransform* bullsEye = nullptr;
        RectTransform* perfect = nullptr;
        RectTransform* great = nullptr;
        RectTransform* nice = nullptr;
        RectTransform* splash = nullptr;
        RectTransform* smash = nullptr;
        RoundGaugeUI* roundGauge = nullptr;
        RectTransform* retryButton = nullptr;
        // Entry 0 for one flip up to entry 9 for ten or more; at least ten.
        std::vector<Sprite> flipImages;
    };

    explicit InGameUI(Elements elements);

    void Inject(Resolver& resolver) override;
    // Listens to the game state for the life of the scene.
    void Initialize() override;

    // On the finger-down that starts a crouch; `pos` in screen pixels.
    void StartDrawGauge(glm::vec2 pos);
    // At the launch.
    void StopDrawGauge();
    // After every counted flip, with the attempt's flip count (1 or more).
    void FlipReaction(int score) override;
    void AccuracyReaction(int score) override;
    void CenterReaction(int score) override;
    void AmazingReaction() override;
    void SmashReaction() override;
    // Bound to the retry button's click.
    void OnClickRetry();

private:
    static constexpr float kGaugeAbovePixels = 200.0f;

    void OnGameStateChange(GameStates state);
    void OnPlayerStateChange(PlayerStates state);
    void DrawEnterReaction(RectTransform& target, float force);
    void ShowBullsEye();
    float BendPercent() const;
    Routine DrawGaugeCoroutine();

    GameManager* _gameManager = nullptr;
    ResourceManager* _resourceManager = nullptr;
    RectTransform* _flipPosition;
    RectTransform* _bullsEye;
    RectTransform* _perfect;
    RectTransform* _great;
    RectTransform* _nice;
    RectTransform* _splash;
    RectTransform* _smash;
    RoundGaugeUI* _roundGauge;
    RectTransform* _retryButton;
    std::vector<Sprite> _flipImages;
    RoutineHandle _drawGaugeCoroutine;
    Handle<GameObject> _amazingParticle;
};

}  // namespace plunge
