#include "app/ReplayFile.h"
#include "app/ReplayWorld.h"
#include "app/TraceWriter.h"
#include "core/GameManager.h"
#include "diver/Player.h"
#include "engine/input/ElementLocator.h"
#include "engine/math/Random.h"
#include "stages/StageManager.h"

#include <gtest/gtest.h>
#include <sstream>

namespace plunge {
namespace {

const std::filesystem::path kAssets = std::filesystem::path(PLUNGE_TEST_SOURCE_DIR) / "assets";

#if defined(__SANITIZE_ADDRESS__)
// Under the sanitizers every frame costs many times more: fewer attempts, the same kinds.
constexpr int kAttempts = 150;
#else
constexpr int kAttempts = 1000;
#endif
// Far past an attempt's longest way from the lobby to its verdict and back.
constexpr int kAttemptFrames = 60 * 40;
constexpr glm::vec2 kField{540.0f, 1300.0f};

// The dive as the trace tells it from the press to the verdict: what the game state, the diver
// and the stage did, and the sounds and haptics that go with them. Left out: the interface, the
// ads, the analytics and the store, which belong to the session around the dive.
bool OfTheDive(const TraceEvent& event) {
    return event.kind != "ui" && event.kind != "label" && event.kind != "ad" && event.kind != "analytics" &&
           event.kind != "pref" && event.kind != "log";
}

// Lines of the dive, their frames counted from the press.
class DiveTap {
public:
    explicit DiveTap(World& world) : _world(world) {
        _id = world.GetTrace().AddListener([this](const TraceEvent& event) { Hear(event); });
    }
    ~DiveTap() { _world.GetTrace().RemoveListener(_id); }

    void Start(long long pressFrame) {
        _press = pressFrame;
        _lines.clear();
        _verdict.reset();
    }
    void Stop() { _press.reset(); }
    const std::vector<std::string>& Lines() const { return _lines; }

private:
    void Hear(const TraceEvent& event) {
        if (!_press || event.frame < *_press || (_verdict && event.frame > *_verdict) || !OfTheDive(event)) return;
        if (event.kind == "sub_state" &&
            (event.fields["value"] == TraceValue("InGame_Success") || event.fields["value"] == TraceValue("InGame_Fail"))) {
            _verdict = event.frame;
        }
        TraceEvent line = event;
        line.frame -= *_press;
        line.t = 0.0;
        _lines.push_back(TraceWriter::Line(line));
    }

    World& _world;
    int _id = 0;
    std::optional<long long> _press;
    std::optional<long long> _verdict;
    std::vector<std::string> _lines;
};

// One attempt's fingers, drawn: a press after a short wait in the lobby, the crouch, maybe a roll
// in the air, maybe more taps.
struct Attempt {
    int stage = 0;
    int wait = 0;
    std::vector<std::pair<int, bool>> fingers;  // frame since the press, down or up
};

Attempt Draw(Random& random, int stages) {
    Attempt attempt;
    attempt.stage = random.Range(0, stages);
    // Mostly a few frames; now and then seconds, as a player who looks around first.
    attempt.wait = random.Range(0, 8) + (random.Range(0, 10) == 0 ? random.Range(0, 600) : 0);
    int frame = 0;
    attempt.fingers.emplace_back(0, true);
    frame += random.Range(2, 70);
    attempt.fingers.emplace_back(frame, false);
    const int presses = random.Range(0, 4);
    for (int i = 0; i < presses; ++i) {
        frame += random.Range(1, 45);
        attempt.fingers.emplace_back(frame, true);
        frame += random.Range(1, 80);
        attempt.fingers.emplace_back(frame, false);
    }
    return attempt;
}

// The live game: one world that plays every attempt one after another, as a player does.
class LiveGame {
public:
    explicit LiveGame(const GameSession::Inputs& inputs) : _tap(_world) {
        _options.headlessAsked = true;
        _options.dataDir = _directory.Path();
        _options.tutorial = false;
        _options.memoryStores = true;
        _world.GetScreen().SetSize(_options.screenWidth, _options.screenHeight);
        _session.emplace(_world, _options, inputs, _err, GameBackends::Kind::Headless);
        // Past the loading screen, as a player's first lobby.
        for (int frame = 0; frame < kAttemptFrames && Game().GameState() != GameStates::Lobby; ++frame) Frame();
    }
    ~LiveGame() {
        _session.reset();
        _world.GetTrace().RemoveListener(_heard);
    }

    // Plays `attempt`; returns the dive's lines, or fails the test when the game never got there.
    std::vector<std::string> Play(const Attempt& attempt) {
        OpenLobby(attempt.stage);
        _listener.emplace(attempt.stage);
        for (int i = 0; i < attempt.wait; ++i) Frame();
        _tap.Start(_world.GetTime().FrameCount() + 1);
        std::size_t next = 0;
        GameManager& game = Game();
        for (int frame = 0; frame < kAttemptFrames; ++frame) {
            for (; next < attempt.fingers.size() && attempt.fingers[next].first == frame; ++next) {
                attempt.fingers[next].second ? _world.Fingers().QueueDown(kField) : _world.Fingers().QueueUp(kField);
            }
            Frame();
            const SubGameStates sub = game.SubGameState();
            if (sub == SubGameStates::InGame_Success || sub == SubGameStates::InGame_Fail) break;
        }
        // Lift a finger still down, so the next attempt starts with a press.
        _world.Fingers().QueueUp(kField);
        Frame();
        _tap.Stop();
        return _tap.Lines();
    }

    GameSession& Session() { return *_session; }
    // The outcome of the attempt played last.
    const SolveOutcome& Outcome() const { return _listener->Outcome(); }

private:
    GameManager& Game() { return _world.GetContainer().Resolve<GameManager>(); }
    void Frame() { _world.FrameTicks(World::kHeadlessFrameTicks); }

    // The stage control opens the stage's lobby from wherever the game stands; a closed ad, too.
    void OpenLobby(int stage) {
        StageManager& stages = *_session->Scene().stageManager;
        if (stages.CustomStage().Value() == stage) {
            stages.CustomStage().SetValue(stage + 1);
            Frame();
        }
        stages.CustomStage().SetValue(stage);
        GameManager& game = Game();
        for (int frame = 0; frame < kAttemptFrames; ++frame) {
            if (const auto close = _world.Elements()->ShownElementCenter("ad.close")) {
                _world.Fingers().QueueDown(*close);
                Frame();
                _world.Fingers().QueueUp(*close);
            }
            Frame();
            if (game.GameState() == GameStates::Lobby && game.PreparedStart() && game.CurrentStage() == stage &&
                !_world.Fingers().IsOverInterface(kField)) {
                return;
            }
        }
        FAIL() << "the lobby of stage " << stage << " never took a press";
    }

    TrialDirectory _directory;
    LaunchOptions _options;
    std::ostringstream _err;
    World _world;
    DiveTap _tap;
    std::optional<OutcomeListener> _listener;
    int _heard = _world.GetTrace().AddListener([this](const TraceEvent& event) {
        if (_listener) _listener->Hear(event);
    });
    std::optional<GameSession> _session;
};

std::string FirstDifference(const std::vector<std::string>& live, const std::vector<std::string>& again) {
    std::size_t i = 0;
    while (i < live.size() && i < again.size() && live[i] == again[i]) ++i;
    if (i == live.size() && i == again.size()) return {};
    return "line " + std::to_string(i) + "\n  live:  " + (i < live.size() ? live[i] : "(none)") +
           "\n  again: " + (i < again.size() ? again[i] : "(none)");
}

// Random attempts on stages across the catalogue, each played live in a world that has played
// the ones before it, recorded, sent through the replay's bytes and its text, and played again in
// a fresh replay world: the same dive frame for frame, and the same outcome.
TEST(ReplayDeterminism, RandomAttemptsPlayAgainAsTheyWerePlayed) {
    const GameSession::Inputs inputs = GameSession::Inputs::Load([] {
        LaunchOptions options;
        options.assetsDir = kAssets;
        return options;
    }());
    int stages = 0;
    for (const MapData& map : inputs.assets.stages.data.maps) stages += static_cast<int>(map.stages.size());
    Random random(15);
    LiveGame live(inputs);
    int verdicts = 0;
    for (int i = 0; i < kAttempts; ++i) {
        const Attempt attempt = Draw(random, stages);
        const std::vector<std::string> lines = live.Play(attempt);
        if (HasFatalFailure()) return;
        const Replay* dive = live.Session().LastDive();
        ASSERT_NE(dive, nullptr) << "attempt " << i;
        ASSERT_EQ(dive->stage, attempt.stage) << "attempt " << i << " came to no verdict";
        const Replay decoded = DecodeReplay(FromBase64Url(ToBase64Url(EncodeReplay(*dive))));
        ASSERT_EQ(decoded, *dive) << "attempt " << i;
        ReplayWorld again(inputs, decoded);
        DiveTap tap(again.GetWorld());
        tap.Start(again.GetWorld().GetTime().FrameCount() + 1);
        // The dive ends at its verdict; the result panel after it is the session's.
        while (!again.Outcome() && !again.Finished()) again.Step();
        ASSERT_TRUE(again.Outcome()) << "attempt " << i << " on stage " << attempt.stage << " came to no verdict again";
        ++verdicts;
        EXPECT_EQ(again.Outcome()->Describe(), live.Outcome().Describe()) << "attempt " << i;
        const std::string difference = FirstDifference(lines, tap.Lines());
        EXPECT_TRUE(difference.empty()) << "attempt " << i << " on stage " << attempt.stage << ": " << difference;
        if (!difference.empty()) return;
    }
    EXPECT_GT(verdicts, kAttempts / 2);
}

}  // namespace
}  // namespace plunge
