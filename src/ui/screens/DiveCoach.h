#pragma once

#include "core/PlayerStates.h"
#include "engine/di/Lifecycle.h"
#include "engine/scene/Component.h"
#include "ui/ingame/ClearingMark.h"
#include "ui/screens/ReleaseTimes.h"
#include "ui/screens/ShowMeOffer.h"

#include <optional>
#include <string>

namespace plunge {

class ClearingScripts;
class GameManager;
class ReplayDirector;
struct ClearingScript;
enum class GameStates;
enum class SubGameStates;

// Teaches a stage the player keeps failing: counts the failed attempts in a row, times the
// releases of each attempt, and tells the lobby when to offer "Show me" (the stage's clearing
// dive as the ghost) with a line on which way the last release missed; once asked, the gauge
// marks the release that clears. Never on the tutorial's stage while the tutorial runs, and only
// for stages with a clearing script.
class DiveCoach : public Component, public IInitializable, public ClearingMark {
public:
    // What the lobby shows.
    struct LobbyOffer {
        bool showMe = false;
        std::string hint;  // empty: nothing to say
    };

    // `tutorialStage`: the stage index the tutorial guides; none when it is off.
    explicit DiveCoach(std::optional<int> tutorialStage) : _tutorialStage(tutorialStage) {}

    void Inject(Resolver& resolver) override;
    // Listens to the game state and the sub-state.
    void Initialize() override;

    // The lobby has opened on the active stage.
    LobbyOffer LobbyOpened();
    // "Show me" was pressed: the clearing dive plays, and the gauge marks its release from now on.
    void ShowMe();
    // The middle of the active stage's crouch window as a gauge position, once the player asked.
    std::optional<float> ClearingPower() const override;

protected:
    // While an attempt runs, times the diver's crouch and rolls (state reads only: no allocation).
    void Update() override;

private:
    void OnGameStateChange(GameStates state);
    void OnSubGameStateChange(SubGameStates state);
    int ActiveStage() const;
    const ClearingScript* ScriptOf(int stage) const;
    bool InTutorial() const;

    GameManager* _gameManager = nullptr;
    const ClearingScripts* _scripts = nullptr;  // null: no stage has a script
    ReplayDirector* _director = nullptr;        // null: nothing plays the dive
    std::optional<int> _tutorialStage;
    ShowMeOffer _offer;
    ReleaseTimes _last;     // of the last attempt that ended
    ReleaseTimes _running;  // of the attempt under way
    bool _attempting = false;
    PlayerStates _seen = PlayerStates::Idle;
    double _crouchFrom = 0.0;
    double _rollFrom = 0.0;
};

}  // namespace plunge
