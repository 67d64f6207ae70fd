#pragma once

#include "app/GameSession.h"
#include "app/GhostRun.h"
#include "app/ReplayView.h"
#include "core/ReplayDirector.h"
#include "engine/render/DrawFrame.h"

#include <functional>
#include <memory>
#include <optional>
#include <ostream>

namespace plunge {

class World;
struct Replay;

// The window game's ReplayDirector, on the desktop and in the page alike: a ghost beside each
// attempt on a stage that has a dive to show (the best one kept, or the clearing one after
// "Show me"), unless the player hid ghosts; and the result screen's Replay, drawn in place of the
// main world until a tap or its end. The main world plays on meanwhile, as it does headless.
class DiveDirector final : public ReplayDirector {
public:
    // Where the dives come from; each may have none.
    struct Dives {
        std::function<std::optional<Replay>()> last = {};
        std::function<std::optional<Replay>(int stage)> best = {};
        std::function<std::optional<Replay>(int stage)> clearing = {};
        std::function<void()> share = {};
    };

    // `main`, `inputs` and `err` must outlive the director; the main session is bound to it after.
    // A dive that cannot be played (another catalogue's stage) is said on `err` and not shown.
    DiveDirector(World& main, const GameSession::Inputs& inputs, Dives dives, std::ostream& err);
    ~DiveDirector() override;
    DiveDirector(const DiveDirector&) = delete;
    DiveDirector& operator=(const DiveDirector&) = delete;

    bool HasLastDive() const override;
    void PlayLastDive() override;
    void ShowClearingDive(int stage) override;
    void ShareLastDive() override;
    // `dive` in the replay view, as PlayLastDive shows the last; throws as ReplayView.
    void PlayDive(const Replay& dive);

    // After each of the main world's logic frames.
    void AfterFrame();
    // The replay is up: the window shows it in place of the main world and a finger ends it.
    bool Replaying() const { return _view != nullptr; }
    void EndReplay() { _view.reset(); }
    // The ghost's figure into the main world's frame.
    void CollectGhost(DrawFrame& frame);
    // The replay's picture, in place of the main world's.
    void CollectReplay(DrawFrame& frame);

    GhostRun* Ghost() { return _ghost.get(); }
    ReplayView* View() { return _view.get(); }

private:
    // The main world's stage lobby opened: a fresh ghost for it, if it has one to show.
    void PrepareGhost();
    bool GhostHidden() const;
    bool ReducedMotion() const;
    float SpeedFactor() const;

    World& _main;
    const GameSession::Inputs& _inputs;
    Dives _dives;
    std::ostream& _err;
    int _listener = 0;
    std::optional<int> _lobbyStage;  // the stage whose lobby opened last
    bool _lobbyOpened = false;       // since the last frame
    bool _pressed = false;
    std::optional<int> _clearingStage;  // "Show me" asked on this stage: its clearing dive is the ghost
    std::unique_ptr<GhostRun> _ghost;
    std::unique_ptr<ReplayView> _view;
};

}  // namespace plunge
