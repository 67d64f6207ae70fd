/*
 * Checks the stored form of a replay at three levels: its bytes, their base64url text, and a file
 * that holds either. ADive supplies the replay that the tests encode, cut, flip or change in one
 * field, so that an expected error can be traced to that one change. The last test turns to the
 * data hash, which ties a replay to the stages and tuning it was recorded with, and to the check
 * that compares the two.
 */
#include "app/DataHash.h"
#include "app/GameAssets.h"
#include "app/GameVersion.h"
#include "app/ReplayFile.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>

namespace plunge {
namespace {

// The values are picked to show losses in the encoding. The seed 4000000000 is above 2147483647,
// the largest signed 32-bit number, the eight bytes of the hash all differ, so a swapped or
// dropped one shows, and 333.3333 and 0.1 have no exact float. Frames 60 and 61 are neighbours,
// and one entry gives a fourth value that the others leave at its default.
Replay ADive() {
    Replay replay;
    replay.stage = 7;
    replay.seed = 4000000000u;
    replay.gameVersion = std::string(GameVersion());
    replay.dataHash = 0x0123456789ABCDEFull;
    replay.fixedPhase = 8;
    replay.fingers = {{0, ReplayFinger::Down, {540.0f, 1300.0f}},
                      {36, ReplayFinger::Up, {540.0f, 1300.0f}},
                      {60, ReplayFinger::Down, {541.5f, 1299.25f}},
                      {61, ReplayFinger::Move, {333.3333f, 0.1f}},
                      {100, ReplayFinger::Down, {20.0f, 30.0f}, 1},
                      {120, ReplayFinger::Up, {333.3333f, 0.1f}}};
    return replay;
}

TEST(ReplayFile, ADiveGoesThroughBytesAndTextUnchangedInAFewDozenBytes) {
    Replay replay = ADive();
    replay.tapMode = true;
    const std::string bytes = EncodeReplay(replay);
    EXPECT_EQ(DecodeReplay(bytes), replay);
    EXPECT_EQ(DecodeReplay(FromBase64Url(ToBase64Url(bytes))), replay);
    // The four fingers of a plain dive.
    replay.fingers.resize(3);
    // The resize kept down at 0, up at 36 and down at 60; this lift closes the second press.
    replay.fingers.push_back({90, ReplayFinger::Up, {541.5f, 1299.25f}});
    EXPECT_LE(EncodeReplay(replay).size(), 56u);
    // The limit of 75 follows from the 56 bytes above: 18 groups of three give 72 characters, and
    // the two bytes left over give 3 more, with no padding.
    EXPECT_LE(ToBase64Url(EncodeReplay(replay)).size(), 75u);
}

TEST(ReplayFile, Base64UrlMatchesTheStandardsVectors) {
    // The lengths 0 to 6 cover each remainder of a division by three. The last pair reaches the
    // two characters in which base64url differs from plain base64: the bytes fb ff split into the
    // six-bit values 62, 63 and 60, written "-", "_" and "8".
    const std::pair<const char*, const char*> cases[] = {
        {"", ""}, {"f", "Zg"}, {"fo", "Zm8"}, {"foo", "Zm9v"}, {"foob", "Zm9vYg"}, {"fooba", "Zm9vYmE"}, {"foobar", "Zm9vYmFy"},
        {"\xfb\xff", "-_8"}};
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(ToBase64Url(bytes), text);
        EXPECT_EQ(FromBase64Url(text), bytes);
    }
    // Padding is not written but is accepted when read.
    EXPECT_EQ(FromBase64Url("Zm8="), "fo");
}

// Each way a replay can be wrong is named, with the reason a caller tells them by.
TEST(ReplayFile, WhatIsWrongIsNamed) {
    const std::string good = EncodeReplay(ADive());
    Replay other = ADive();
    other.gameVersion = "0.0.1";
    std::string flipped = good;
    flipped[12] = static_cast<char>(flipped[12] ^ 0x10);
    std::string format = good;
    // Byte 4 holds the format number. The checksum is not renewed after this edit, yet the case
    // expects Reason::Format, so the decoder has to judge the format before the checksum.
    format[4] = 2;
    using Reason = ReplayError::Reason;
    const struct {
        std::string bytes;
        Reason reason;
        const char* says;
    } cases[] = {
        {"", Reason::Damaged, "not a plunge replay"},
        {"GIF89a", Reason::Damaged, "not a plunge replay"},
        {good.substr(0, good.size() - 1), Reason::Damaged, "checksum"},
        {good.substr(0, 6), Reason::Damaged, "too short"},
        {flipped, Reason::Damaged, "checksum"},
        {format, Reason::Format, "format 2"},
        {EncodeReplay(other), Reason::GameVersion, "\"0.0.1\""},
    };
    for (const auto& c : cases) {
        try {
            DecodeReplay(c.bytes);
            ADD_FAILURE() << "took " << c.says;
        } catch (const ReplayError& error) {
            EXPECT_EQ(error.GetReason(), c.reason) << error.what();
            EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << error.what();
        }
    }
    // "!" is outside the alphabet, and a single character carries six bits, too few for a byte.
    for (const char* text : {"Zm9v!", "Z"}) EXPECT_THROW(FromBase64Url(text), ReplayError) << text;
}

TEST(ReplayFile, AFileIsReadInEitherFormAndNamedWhenWrong) {
    const test::TempDir dir;
    const Replay replay = ADive();
    WriteReplayFile(dir.Path() / "dive.plunge", replay);
    EXPECT_EQ(ReadReplayFile(dir.Path() / "dive.plunge"), replay);
    // The stream is a temporary, closed at the end of the statement, so the text is in the file
    // before the next line reads it.
    std::ofstream(dir.Path() / "dive.txt") << ToBase64Url(EncodeReplay(replay)) << "\n";
    EXPECT_EQ(ReadReplayFile(dir.Path() / "dive.txt"), replay);
    std::ofstream(dir.Path() / "bad.txt") << "hello";
    try {
        ReadReplayFile(dir.Path() / "bad.txt");
        ADD_FAILURE();
    } catch (const ReplayError& error) {
        EXPECT_NE(std::string(error.what()).find("bad.txt"), std::string::npos) << error.what();
    }
}

TEST(ReplayFile, TheDataHashFollowsWhatDecidesADive) {
    const GameAssets assets = GameAssets::Load(std::filesystem::path(PLUNGE_TEST_SOURCE_DIR) / "assets");
    const std::uint64_t hash = DataHash(assets);
    // A second load gives the same hash, so it depends on the content and not on where the objects
    // lie in memory.
    EXPECT_EQ(DataHash(GameAssets::Load(std::filesystem::path(PLUNGE_TEST_SOURCE_DIR) / "assets")), hash);
    GameAssets tuned = assets;
    tuned.settings.gameSettings.jumpForce += 0.001f;
    EXPECT_NE(DataHash(tuned), hash);
    GameAssets moved = assets;
    // The last stage of the last map is moved, which a hash that stopped early in the catalogue
    // would miss.
    moved.stages.data.maps.back().stages.back().goal.water.center.x += 0.01f;
    EXPECT_NE(DataHash(moved), hash);
    GameAssets social = assets;
    // The link in the lobby has no part in a dive, so changing it must not turn recorded replays
    // away.
    social.settings.lobby.socialUrl = "https://example.org/other";
    EXPECT_EQ(DataHash(social), hash);

    Replay replay = ADive();
    replay.dataHash = hash;
    EXPECT_NO_THROW(CheckReplayData(replay, assets));
    EXPECT_THROW(CheckReplayData(replay, tuned), ReplayError);
    // The hash still matches here; the stage number alone, far past the catalogue, has to cause
    // the refusal.
    replay.stage = 100000;
    EXPECT_THROW(CheckReplayData(replay, assets), ReplayError);
}

}  // namespace
}  // namespace plunge
