#pragma once

#include "engine/di/Lifecycle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace plunge {

class DivingBoard;
class GameManager;
class GameObject;
class Player;
class Text;
class UserInputHandler;
enum class FingerStates;
enum class GameStates;

// Guides the attempts on stage index 0: takes the finger from the normal touch handling, stops
// game time (time scale 0) at the key moments of the first dive with a one-line instruction, and
// lets it run again on the matching finger action. Its object is active only while such an
// attempt runs. Every pause ends, time running again, when the attempt ends or the game state
// changes, so no finger sequence can leave the game stopped.
class TutorialUI : public Component, public IInitializable {
public:
    // What the scene sets.
    struct Elements {
        GameObject* infoPanel = nullptr;
        Text* infoText = nullptr;
        UserInputHandler* userInputHandler = nullptr;
        // The bend (0..1) to pass before the jump is allowed.
        float requiredForce = 0.0f;
        // The flips to exceed before the dive pose is asked for.
        int requiredFlip = 0;
    };

    // The stage index whose attempts it guides.
    static constexpr int kTutorialStage = 0;
    static constexpr const char* kReleaseToJump = "Release To Jump";
    static constexpr const char* kNeedMorePower = "Need More Power";
    static constexpr const char* kPressToFlip = "Press To Flip!!";
    static constexpr const char* kReleaseToDive = "Release To Dive";
    static constexpr const char* kDivePoseBeforeEnter = "Dive Pose Before Enter";
    // From the jump to the flip prompt, seconds of game time.
    static constexpr float kFlipPromptDelay = 1.0f;
    // The pitch, degrees into the next turn, at which the dive pose is asked for (exclusive).
    static constexpr float kDiveAngleLow = 40.0f;
    static constexpr float kDiveAngleHigh = 50.0f;

    explicit TutorialUI(const Elements& elements);

    void Inject(Resolver& resolver) override;
    // Listens to the game state and the finger state.
    void Initialize() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Runs also while the time scale is 0.
    void Update() override;

private:
    void OnChangeGameState(GameStates state);
    void OnChangeFingerState(FingerStates state);
    void OnFingerDown();
    void OnFingerUp();
    // The 1 s after the jump: prompts a roll now in Dive, or at the entry into Dive from Jump.
    void OnFlipPromptTimer();
    // An attempt runs on the tutorial's stage and the diver has not reached its end.
    bool AttemptRunning() const;
    // Stops game time with an instruction, only while the attempt runs.
    void Pause(const char* text);
    // Game time runs again and the instruction goes.
    void Resume();
    // Ends any pause and the waiting flip prompt: the attempt is over or left.
    void EndPause();

    GameManager* _gameManager = nullptr;
    GameObject* _infoPanel;
    Text* _infoText;
    Handle<UserInputHandler> _userInputHandler;
    float _requiredForce;
    int _requiredFlip;
    Handle<DivingBoard> _activeDivingBoard;
    Handle<Player> _activePlayer;
    bool _step1 = false;
    bool _step2 = false;
    // The flip prompt came due while the diver was still on its way off the board.
    bool _flipPromptAtDive = false;
};

}  // namespace plunge
