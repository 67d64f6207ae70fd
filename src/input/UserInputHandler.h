#pragma once

#include "engine/reactive/Subject.h"
#include "engine/reactive/Subscription.h"
#include "engine/scene/Component.h"
#include "input/FingerStates.h"

namespace plunge {

class GameManager;
class InGameUI;
class PlayOptions;
struct Finger;

// Turns one-finger play into game actions: a touch in the ready lobby starts the attempt and
// its crouch, lifting jumps; in the air a touch rolls and lifting dives. In tutorial mode the
// finger events only go out on the finger-state stream, for the tutorial to read. In tap mode
// lifting does nothing and a touch stands for the finger going down or up, whichever comes next:
// in play the diver's state says which, in the tutorial the taps alternate from the hold of the
// touch that started the attempt.
class UserInputHandler : public Component {
public:
    // None when tutorial mode starts, FingerDown and FingerUp for tutorial finger events.
    Subject<FingerStates> fingerStateSubject;

    void Inject(Resolver& resolver) override;

    // Switches between the normal and the tutorial pair of finger handlers.
    void SetTutorial(bool isActive);

    // The finger handlers, public so the tutorial pair can be driven directly.
    void OnFingerDown(const Finger& finger);
    void OnFingerUp(const Finger& finger);
    void OnTutorialFingerDown(const Finger& finger);
    void OnTutorialFingerUp(const Finger& finger);

protected:
    // Subscribes the normal pair to the engine's finger events.
    void Awake() override;

private:
    void SubscribeNormal();
    void SubscribeTutorial();
    bool TapMode() const;
    // What a finger going down and going up does.
    void Press(const Finger& finger);
    void Release();
    void TutorialRelease();

    GameManager* _gameManager = nullptr;
    InGameUI* _inGameUI = nullptr;
    PlayOptions* _playOptions = nullptr;
    // Tap mode in the tutorial: the last tap stood for a finger going down.
    bool _tapHeld = false;
    Subscription _fingerDown;
    Subscription _fingerUp;
    Subscription _tutorialFingerDown;
    Subscription _tutorialFingerUp;
};

}  // namespace plunge
