/*
 * Checks SharedDive::Read, which turns a link back into a Replay or fills in a one-line reason. A
 * valid dive is built from the current version and assets, sent through DiveLink::To and read
 * back; the refusals damage the link or change a single field of that dive.
 */
#include "app/DataHash.h"
#include "app/DiveLink.h"
#include "app/GameAssets.h"
#include "app/GameVersion.h"
#include "app/ReplayFile.h"
#include "app/SharedDive.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace plunge {
namespace {

class SharedDiveTest : public ::testing::Test {
protected:
    // Valid for this build, so a case that alters one field is refused for that field alone.
    Replay ADive() const {
        Replay dive;
        dive.stage = 1;
        dive.seed = 7;
        dive.gameVersion = std::string(GameVersion());
        dive.dataHash = DataHash(_assets);
        dive.fingers = {{0, ReplayFinger::Down, {540.0f, 1000.0f}}, {36, ReplayFinger::Up, {540.0f, 1000.0f}}};
        return dive;
    }
    static std::string LinkTo(const Replay& dive) { return DiveLink::To(dive, "https://dive.example.test/"); }

    const GameAssets _assets = GameAssets::Load(std::filesystem::path(PLUNGE_TEST_SOURCE_DIR) / "assets");
};

TEST_F(SharedDiveTest, ALinkShareMadeComesBackAsTheSameDive) {
    std::string message;
    // On failure the streamed message gives the reason Read reported.
    EXPECT_EQ(SharedDive::Read(LinkTo(ADive()), _assets, message), ADive()) << message;
    EXPECT_EQ(message, "");
}

// Whatever is wrong, the player reads one line that says what, and the link is never repeated.
TEST_F(SharedDiveTest, ADiveThatCannotBePlayedAsItWasIsToldInOneLine) {
    Replay otherVersion = ADive();
    otherVersion.gameVersion = "0.0.1";
    Replay otherData = ADive();
    // Flipping the lowest bit is certain to give a different hash, whatever the assets are.
    otherData.dataHash ^= 1;
    Replay noStage = ADive();
    noStage.stage = 100000;
    std::string cut = ToBase64Url(EncodeReplay(ADive()));
    // Each base64url character carries 6 bits, so dropping three loses 18 bits, more than two
    // bytes of the replay.
    cut.resize(cut.size() - 3);
    struct Case {
        std::string link;
        // A word the message must contain, so that a refusal for the wrong reason fails.
        const char* says;
    };
    const Case cases[] = {
        {"https://dive.example.test/#dive=%00%1b", "damaged"},
        {"https://dive.example.test/#dive=" + cut, "damaged"},
        {"https://dive.example.test/#dive=" + ToBase64Url("GIF89a and more bytes of something else"), "not a plunge replay"},
        {LinkTo(otherVersion), "0.0.1"},
        {LinkTo(otherData), "data"},
        {LinkTo(noStage), "100000"},
    };
    for (const Case& c : cases) {
        std::string message;
        EXPECT_FALSE(SharedDive::Read(c.link, _assets, message)) << c.link;
        EXPECT_TRUE(message.starts_with("The shared dive was not played: ")) << message;
        EXPECT_NE(message.find(c.says), std::string::npos) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        // The host of the link must not appear, which shows the link isn't echoed back.
        EXPECT_EQ(message.find("example.test"), std::string::npos) << message;
        // The fixed opening is 32 characters long, so 40 leaves a little room around the longest
        // reason.
        EXPECT_LE(message.size(), 40 + SharedDive::kLongestReason) << message;
    }
}

}  // namespace
}  // namespace plunge
