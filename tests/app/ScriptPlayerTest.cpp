/*
 * Runs parsed scripts through ScriptPlayer against a real World without a window and checks which
 * finger events come out, at which frame, and when the player completes or fails. The fixture's
 * Play drives the loop: the player's BeforeFrame, the world's frame, an optional hook of the test,
 * then the player's AfterFrame. Finger events are noted as short strings through subscriptions
 * made before the world boots. Expected frames follow from 60 frames to a second.
 */
#include "app/ScriptParser.h"
#include "app/ScriptPlayer.h"
#include "engine/input/ElementLocator.h"
#include "engine/world/World.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>

namespace plunge {
namespace {

using ::testing::ElementsAre;

// Stands in for an interface: a name in the map is shown at that centre, and one that isn't gives
// nullopt. The world is given only its address, and the fake is a local of the test that dies
// before the fixture's world, so the tests that use it set the world's elements back to null at
// the end.
class FakeElements : public ElementLocator {
public:
    // std::less<> lets find() take the string_view directly, without building a string.
    std::map<std::string, glm::vec2, std::less<>> shown;
    std::optional<glm::vec2> ShownElementCenter(std::string_view name) const override {
        const auto found = shown.find(name);
        if (found == shown.end()) return std::nullopt;
        return found->second;
    }
};

// Plays a script into a bare world and notes every finger event as "frame kind x,y".
class ScriptPlayerTest : public ::testing::Test {
protected:
    // `frames` caps the run, so a script that can't complete still ends. `afterFrame` lets a test
    // act on the world in the middle of the loop.
    void Play(const std::string& text, long long frames, const std::function<void(long long)>& afterFrame = {}) {
        _script = ScriptParser::Parse(text, "play.txt");
        player = std::make_unique<ScriptPlayer>(world, _script);
        Note(world.Fingers().onFingerDown, "down");
        Note(world.Fingers().onFingerMove, "move");
        Note(world.Fingers().onFingerUp, "up");
        world.Boot();
        // Frames count from 1, so a command at 0 s is played in frame 1.
        for (long long frame = 1; frame <= frames && !player->Complete() && !player->Failed(); ++frame) {
            player->BeforeFrame(frame);
            // Leaves before the world steps, so a command that fails at frame 90 leaves the
            // world's frame count at 89.
            if (player->Failed()) break;
            world.Frame(World::kHeadlessFrameTime);
            // Runs before the player's AfterFrame, so what the hook logs in frame 40 belongs to
            // frame 40 for the player too.
            if (afterFrame) afterFrame(frame);
            player->AfterFrame(frame);
            if (player->Complete()) completedAt = frame;
        }
    }

    // Members are destroyed in reverse order, and the subscriptions write into this vector, hence
    // its place ahead of the world.
    std::vector<std::string> fingers;  // outlives the world
    // Stays 0 when the script doesn't complete within the cap.
    long long completedAt = 0;
    World world;
    std::unique_ptr<ScriptPlayer> player;

private:
    void Note(Subject<Finger>& stream, std::string kind) {
        // `kind` is captured by value because the handler runs long after Note has returned.
        // Coordinates are cut to whole pixels to keep the strings short.
        stream.Subscribe([this, kind](const Finger& finger) {
            fingers.push_back(std::to_string(world.GetTime().FrameCount()) + " " + kind + " " +
                              std::to_string(int(finger.screenPosition.x)) + "," + std::to_string(int(finger.screenPosition.y)));
        });
    }
    Script _script;
};

TEST_F(ScriptPlayerTest, FeedsFingersAtTheirFramesAndEnds) {
    Play("at 1 down 100 200\nafter 0.5 move 150 250\nafter 0.5 up\nend 3\n", 1000);
    EXPECT_THAT(fingers, ElementsAre("60 down 100,200", "90 move 150,250", "120 up 150,250"));
    EXPECT_EQ(completedAt, 180);
}

// The last command is at frame 120, and one second more gives 180. `up` has no position in the
// script, so the event carries the one from `down`.
TEST_F(ScriptPlayerTest, WithoutEndRunsOneSecondPastTheLastCommand) {
    Play("at 0 down 1 2\nat 2 up\n", 1000);
    EXPECT_THAT(fingers, ElementsAre("1 down 1,2", "120 up 1,2"));
    EXPECT_EQ(completedAt, 180);
}

// The pong at frame 30 doesn't match. The ping at 40 does, so `after 0.5` lands on 40 + 30 = 70,
// and with no `end` the run completes 60 frames later, at 130.
TEST_F(ScriptPlayerTest, WhenWaitsForTheEventAndAfterCountsFromIt) {
    Play("when log ping\nafter 0.5 down 5 5\n", 1000, [this](long long frame) {
        if (frame == 30) world.GetTrace().Log("pong");
        if (frame == 40) world.GetTrace().Log("ping");
    });
    EXPECT_THAT(fingers, ElementsAre("70 down 5,5"));
    EXPECT_EQ(completedAt, 130);
}

class PauseLogger : public Component {
public:
    void OnApplicationPause(bool paused) override { GetWorld().GetTrace().Log(paused ? "paused" : "resumed"); }
};

TEST_F(ScriptPlayerTest, AWhenHearsWhatThePreviousActionCauses) {
    // The pause hook logs at once, between frames, right after the command that caused it.
    world.GetScene().CreateObject("app").AddComponent<PauseLogger>();
    // The pause comes at frame 60 and logs at once. If the `when` began listening only in a later
    // frame it would miss that line, and the run would reach its cap of 1000 without completing.
    Play("at 1 pause\nwhen log paused\nafter 0 resume\nend 2\n", 1000);
    EXPECT_TRUE(player->Complete());
    EXPECT_FALSE(world.IsPaused());
    EXPECT_EQ(completedAt, 120);
}

// `end 1` would fall on frame 60, but it stands behind the `when`, so 300 frames pass with neither
// completion nor failure.
TEST_F(ScriptPlayerTest, AnUnmetWhenNeverCompletes) {
    Play("when log never\nend 1\n", 300);
    EXPECT_FALSE(player->Complete());
    EXPECT_FALSE(player->Failed());
}

TEST_F(ScriptPlayerTest, TapPressesAndReleasesAtTheElementCentre) {
    FakeElements elements;
    elements.shown["lobby.play"] = {540.0f, 300.0f};
    world.SetElements(&elements);
    Play("at 1 tap lobby.play\nend 2\n", 1000);
    // A tap is two events: the press at its own frame and the release one frame later.
    EXPECT_THAT(fingers, ElementsAre("60 down 540,300", "61 up 540,300"));
    world.SetElements(nullptr);
}

TEST_F(ScriptPlayerTest, TapOfAnElementNotShownFailsNamingTheLine) {
    FakeElements elements;
    elements.shown["lobby.play"] = {540.0f, 300.0f};
    world.SetElements(&elements);
    // The tap is due at 1.5 s, frame 90. An element is registered here, but under another name.
    Play("at 1 down 1 1\nafter 0.5 tap result.next\nend 5\n", 1000);
    EXPECT_TRUE(player->Failed());
    EXPECT_EQ(player->Error(), "play.txt:2: tap \"result.next\": no such element is shown");
    EXPECT_EQ(world.GetTime().FrameCount(), 89);  // the failing frame never ran
    world.SetElements(nullptr);
}

// No elements are set on this world, and the message is the same as for an element that isn't
// shown.
TEST_F(ScriptPlayerTest, TapWithoutAnInterfaceFails) {
    Play("at 1 tap lobby.play\n", 1000);
    EXPECT_EQ(player->Error(), "play.txt:1: tap \"lobby.play\": no such element is shown");
}

}  // namespace
}  // namespace plunge
