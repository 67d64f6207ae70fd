#pragma once

#include "engine/di/Lifecycle.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"

namespace plunge {

class GameManager;
class Image;
enum class SubGameStates;

// The fade cover of a retry: 0.8 s of the failure in view, 0.5 s to opaque, the lobby behind
// the cover, 0.7 s to clear. Its object is active only while that runs.
class TransitionUI : public Component, public IInitializable {
public:
    explicit TransitionUI(Image& bgImage) : _bgImage(&bgImage) {}

    void Inject(Resolver& resolver) override;
    // Listens to the sub-state.
    void Initialize() override;

private:
    static constexpr float kFailureShownSeconds = 0.8f;
    static constexpr float kCoverSeconds = 0.5f;
    static constexpr float kUncoverSeconds = 0.7f;

    void OnSubGameStateChange(SubGameStates state);
    void RunCover();

    GameManager* _gameManager = nullptr;
    Image* _bgImage;
    // A retry that comes while an earlier cover still runs (a stage opened from the designer
    // control meanwhile) starts over: the earlier end would switch the object off under it.
    RoutineHandle _wait;
    Sequence _cover;
};

}  // namespace plunge
