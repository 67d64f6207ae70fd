#pragma once

#include "engine/reactive/Subject.h"
#include "engine/reactive/Subscription.h"
#include "engine/scene/Component.h"
#include "input/FingerStates.h"

namespace plunge {

class GameManager;
class InGameUI;
struct Finger;

// Turns one-finger play into game actions: a touch in the ready lobby starts the attempt and
// its crouch, lifting jumps; in the air a touch rolls and lifting dives. In tutorial mode the
// finger events only go out on the finger-state stream, for the tutorial to read.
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

    GameManager* _gameManager = nullptr;
    InGameUI* _inGameUI = nullptr;
    Subscription _fingerDown;
    Subscription _fingerUp;
    Subscription _tutorialFingerDown;
    Subscription _tutorialFingerUp;
};

}  // namespace plunge
