#include "support/GameRig.h"

#include "core/GameManager.h"
#include "engine/ads/HouseAdSdk.h"
#include "engine/input/ElementLocator.h"
#include "stages/StageManager.h"
#include "support/ParamName.h"

#include <gtest/gtest.h>
#include <array>
#include <cmath>
#include <deque>
#include <optional>
#include <random>
#include <sstream>
#include <string>

namespace plunge::test {
namespace {

// Bounds, in scaled game seconds, on what a player can never be kept waiting for.
constexpr double kSessionSeconds = 240.0;
constexpr double kJumpToLaunchSeconds = 2.0;
constexpr double kJumpToEndSeconds = 20.0;
constexpr double kRetryToLobbySeconds = 5.0;
// After a result the driver insists on a way back once this long has passed...
constexpr double kResultPatienceSeconds = 20.0;
// ...and one must be shown within this long of the result.
constexpr double kResultToExitSeconds = 40.0;
// In unscaled seconds: past the longest hold and wait together, which a tutorial pause may
// spend waiting for the finger that answers it.
constexpr double kLongestStandStill = 90.0;
constexpr int kRecentActions = 24;

// The named elements a player can press, and those that lead back from a result.
constexpr std::array<const char*, 5> kButtons{"ingame.retry", "result.next", "result.retry", "result.skip", "ad.close"};
constexpr std::array<const char*, 3> kWaysBack{"ad.close", "result.next", "result.retry"};

// Listens to the trace and checks, frame by frame, that every attempt ends in bounded game
// time, that the way back from a result is offered, and that the time scale never sticks.
class AttemptWatch {
public:
    explicit AttemptWatch(World& world) : _world(world) {
        _listener = world.GetTrace().AddListener([this](const TraceEvent& event) { Hear(event); });
    }
    ~AttemptWatch() { _world.GetTrace().RemoveListener(_listener); }
    AttemptWatch(const AttemptWatch&) = delete;
    AttemptWatch& operator=(const AttemptWatch&) = delete;

    // Empty while everything holds; else what went wrong.
    std::optional<std::string> Check() const {
        const double now = Now();
        if (_jumpAt && !_launched && !_ended && now - *_jumpAt > kJumpToLaunchSeconds) return "a jump never launched";
        if (_jumpAt && !_ended && now - *_jumpAt > kJumpToEndSeconds) return "an attempt never ended after its jump";
        if (_retryAt && now - *_retryAt > kRetryToLobbySeconds) return "a retry never reached the lobby";
        if (_resultAt && now - *_resultAt > kResultToExitSeconds && !WayBackShown()) return "no way back from a result";
        if (_stillSince && RealNow() - *_stillSince > kLongestStandStill) return "the time scale stuck at 0";
        // Only a tutorial pause stops time, and only while its instruction waits for a finger.
        if (Stopped() && _ended) return "an attempt ended with the time scale at 0";
        if (Stopped() && !_world.Elements()->ShownElementCenter("tutorial.info")) return "time stopped with no instruction";
        if (_retryAfterResult) return "a retry undid a result";
        return std::nullopt;
    }
    // A result has waited long enough for the driver to insist on the way back.
    bool ResultOverdue() const { return _resultAt && Now() - *_resultAt > kResultPatienceSeconds; }
    bool AttemptInFlight() const { return _jumpAt && !_ended; }
    bool WayBackShown() const {
        for (const char* name : kWaysBack) {
            if (_world.Elements()->ShownElementCenter(name)) return true;
        }
        return false;
    }
    bool Stopped() const { return _world.GetTime().TimeScale() == 0.0f; }
    int Attempts() const { return _attempts; }
    int Ends() const { return _ends; }

private:
    double Now() const { return _world.GetTime().Seconds(); }
    double RealNow() const { return _world.GetTime().UnscaledSeconds(); }
    void Hear(const TraceEvent& event) {
        const std::string value = event.fields["value"].IsText()
                                      ? event.fields["value"].Text()
                                      : std::string();
        if (event.kind == "sub_state") HearSubState(value);
        if (event.kind == "game_state" && value == "Lobby") {
            _retryAt.reset();
            _resultAt.reset();
            EndAttempt();
        }
        if (event.kind == "player_state" && value == "Jump" && !_jumpAt) _jumpAt = Now();
        if (event.kind == "launch") _launched = true;
        if (event.kind == "time_scale") {
            const bool still = event.fields["value"].Number() == 0.0;
            if (!still) _stillSince.reset();
            if (still && !_stillSince) _stillSince = RealNow();
        }
    }
    void HearSubState(const std::string& value) {
        if (value == "InGame_Play") {
            ++_attempts;
            _jumpAt.reset();
            _launched = false;
            _ended = false;
        } else if (value == "InGame_Success" || value == "InGame_Fail") {
            if (!_resultAt) _resultAt = Now();
            EndAttempt();
        } else if (value == "InGame_Retry") {
            if (_resultAt) _retryAfterResult = true;
            if (!_retryAt) _retryAt = Now();
            EndAttempt();
        }
    }
    void EndAttempt() {
        if (!_ended && _attempts > _ends) ++_ends;
        _ended = true;
        _jumpAt.reset();
    }

    World& _world;
    int _listener = 0;
    int _attempts = 0;
    int _ends = 0;
    std::optional<double> _jumpAt;
    std::optional<double> _retryAt;
    std::optional<double> _resultAt;
    std::optional<double> _stillSince;
    bool _launched = false;
    bool _ended = true;
    bool _retryAfterResult = false;
};

// A player nobody scripted: holds, taps, presses of whatever button is shown, stage changes,
// pauses and waits, at random moments, from one seed.
class RandomPlayer {
public:
    // `tutorialOnly`: every stage change goes back to stage 0, so attempt after attempt meets the
    // tutorial.
    RandomPlayer(GameRig& rig, AttemptWatch& watch, std::uint32_t seed, bool tutorialOnly)
        : _rig(rig), _watch(watch), _random(seed), _tutorialOnly(tutorialOnly) {}

    // Plays until the session's game time is over or something fails; empty when all held.
    std::optional<std::string> Play() {
        while (_rig.world.GetTime().UnscaledSeconds() < kSessionSeconds) {
            if (auto failure = Act()) return Describe(*failure);
        }
        // The last attempt in the air still has to end.
        for (int frame = 0; frame < kJumpToEndSeconds * 60 && _watch.AttemptInFlight(); ++frame) {
            if (auto failure = Frames(1)) return Describe(*failure);
        }
        return std::nullopt;
    }

private:
    std::optional<std::string> Act() {
        if (_watch.ResultOverdue() && _random() % 2 == 0) return PressWayBack();
        const int roll = Uniform(0, 99);
        if (roll < 30) return Hold(HoldSeconds());
        if (roll < 45) return Hold(Uniform(0, 3) / 60.0);
        if (roll < 70) return Press(kButtons[static_cast<std::size_t>(Uniform(0, static_cast<int>(kButtons.size()) - 1))]);
        if (roll < 78) return ChooseStage();
        if (roll < 82) return PauseAWhile();
        return Wait(Uniform(0, 100) < 90 ? Uniform(0, 180) : Uniform(180, 1200));
    }

    // Mostly short holds, some past the full bend, a few of a minute.
    double HoldSeconds() {
        const int kind = Uniform(0, 9);
        if (kind < 7) return Uniform(1, 90) / 60.0;
        if (kind < 9) return Uniform(90, 300) / 60.0;
        return Uniform(300, 3900) / 60.0;
    }

    std::optional<std::string> Hold(double seconds) {
        const glm::vec2 at = AnyPoint();
        Record("hold " + std::to_string(seconds) + " s at " + std::to_string(int(at.x)) + "," + std::to_string(int(at.y)));
        _rig.world.Fingers().QueueDown(at);
        const int frames = static_cast<int>(seconds * 60.0);
        for (int frame = 0; frame < frames; ++frame) {
            if (Uniform(0, 29) == 0) _rig.world.Fingers().QueueMove(at + glm::vec2(Uniform(-40, 40), Uniform(-40, 40)));
            if (auto failure = Frames(1)) return failure;
        }
        _rig.world.Fingers().QueueUp(at);
        return Frames(1);
    }

    // Anywhere on the screen, controls included.
    glm::vec2 AnyPoint() { return {static_cast<float>(Uniform(0, 1079)), static_cast<float>(Uniform(0, 1919))}; }

    std::optional<std::string> Press(const char* name) {
        const auto centre = _rig.world.Elements()->ShownElementCenter(name);
        if (!centre) return Wait(1);
        Record(std::string("tap ") + name);
        _rig.world.Fingers().QueueDown(*centre);
        if (auto failure = Frames(1)) return failure;
        _rig.world.Fingers().QueueUp(*centre);
        return Frames(1);
    }

    std::optional<std::string> PressWayBack() {
        for (const char* name : kWaysBack) {
            if (_rig.world.Elements()->ShownElementCenter(name)) return Press(name);
        }
        return Wait(30);
    }

    std::optional<std::string> ChooseStage() {
        StageManager& stages = _rig.world.GetContainer().Resolve<StageManager>();
        const int stage = _tutorialOnly ? 0 : Uniform(0, stages.StageCount() - 1);
        Record("stage " + std::to_string(stage));
        // The control opens a lobby only when its value changes: stage 0 again goes by stage 1.
        if (_tutorialOnly && stages.CustomStage().Value() == 0) stages.CustomStage().SetValue(1);
        stages.CustomStage().SetValue(stage);
        return Frames(1);
    }

    std::optional<std::string> PauseAWhile() {
        const int frames = Uniform(1, 120);
        Record("pause for " + std::to_string(frames) + " frames");
        _rig.world.Pause();
        _rig.world.Step(frames);
        _rig.world.Resume();
        return Frames(1);
    }

    std::optional<std::string> Wait(int frames) {
        Record("wait " + std::to_string(frames) + " frames");
        return Frames(frames);
    }

    std::optional<std::string> Frames(int frames) {
        for (int i = 0; i < frames; ++i) {
            _rig.world.Step();
            if (auto failure = _watch.Check()) return failure;
        }
        return std::nullopt;
    }

    void Record(std::string action) {
        std::ostringstream line;
        line << "t=" << _rig.world.GetTime().UnscaledSeconds() << " " << action;
        _recent.push_back(line.str());
        if (_recent.size() > kRecentActions) _recent.pop_front();
    }

    std::string Describe(const std::string& failure) const {
        std::ostringstream text;
        text << failure << " at t=" << _rig.world.GetTime().UnscaledSeconds() << " on stage "
             << _rig.Game().CurrentStage() << "; the last actions:";
        for (const std::string& line : _recent) text << "\n  " << line;
        return text.str();
    }

    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(_random); }

    GameRig& _rig;
    AttemptWatch& _watch;
    std::mt19937 _random;
    std::deque<std::string> _recent;
    bool _tutorialOnly;
};

// A session from a fresh install, which opens on stage 0 and its tutorial.
void PlaySession(std::uint32_t seed, bool tutorialOnly) {
    GameRig rig;
    HouseAdSdk& house = rig.world.GetScene().CreateObject("Ads").AddComponent<HouseAdSdk>();
    rig.adSdk = &house;
    rig.Boot();
    rig.EnterLobby();
    AttemptWatch watch(rig.world);
    RandomPlayer player(rig, watch, seed, tutorialOnly);
    const std::optional<std::string> failure = player.Play();
    EXPECT_FALSE(failure.has_value()) << "seed " << seed << ": " << failure.value_or("");
    EXPECT_GT(watch.Attempts(), 0) << "seed " << seed;
    // Only the last attempt may still wait for the player's finger.
    EXPECT_GE(watch.Ends(), watch.Attempts() - 1) << "seed " << seed;
    if (!watch.Stopped()) return;
    EXPECT_TRUE(watch.AttemptInFlight()) << "seed " << seed << ": stopped with no attempt running";
}

class RandomSession : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(RandomSession, EveryAttemptEndsAndTheWayBackIsAlwaysOffered) { PlaySession(GetParam(), false); }

class RandomTutorialSession : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(RandomTutorialSession, NoAttemptEndsWithTheTimeStopped) { PlaySession(GetParam(), true); }

// Sixteen sessions of four game minutes each.
INSTANTIATE_TEST_SUITE_P(Game, RandomSession, ::testing::Range<std::uint32_t>(1, 17),
    [](const auto& info) { return "Seed" + test::ParamName(static_cast<int>(info.param)); });

// Eight on stage 0, the tutorial on.
INSTANTIATE_TEST_SUITE_P(Game, RandomTutorialSession, ::testing::Range<std::uint32_t>(1, 9),
    [](const auto& info) { return "Seed" + test::ParamName(static_cast<int>(info.param)); });

}  // namespace
}  // namespace plunge::test
