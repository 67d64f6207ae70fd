/*
 * Writes generated pictures with GiflibWriter, decodes the bytes with GifAnimation and compares
 * size, looping, delays and pixels with what went in. The pictures change only where the square
 * wanders, which also lets the test check that later frames leave out unchanged rows. A second
 * test feeds the decoder malformed, truncated and missing input and expects exceptions.
 */
#include "engine/gif/GifFramePacker.h"
#include "engine/platform/gif/GifAnimation.h"
#include "engine/platform/gif/GiflibWriter.h"
#include "support/TempDir.h"

#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <random>

namespace plunge {
namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;

// A sky that darkens downwards, a square that wanders (seeded) and a pale bar that stays put.
std::vector<std::uint8_t> Picture(int squareX, int squareY) {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            std::array<std::uint8_t, 3> colour{static_cast<std::uint8_t>(120 - y), static_cast<std::uint8_t>(180 - y), 240};
            if (y >= 40) colour = {230, 230, 210};
            if (x >= squareX && x < squareX + 10 && y >= squareY && y < squareY + 10) colour = {200, 30, 60};
            rgba.insert(rgba.end(), {colour[0], colour[1], colour[2], 255});
        }
    }
    return rgba;
}

// The largest difference in any colour channel; every fourth byte is alpha and is skipped. The
// second picture must be at least as long as the first.
int WorstError(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    int worst = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (i % 4 != 3) worst = std::max(worst, std::abs(a[i] - b[i]));
    }
    return worst;
}

TEST(GiflibWriter, WhatItWritesDecodesToThePicturesWithTheirDelays) {
    // A fixed seed repeats the same walk on each run, so a failure can be reproduced.
    std::mt19937 random(15);
    std::uniform_int_distribution<int> step(-4, 4);
    std::vector<std::vector<std::uint8_t>> pictures;
    int x = 20, y = 15;
    for (int n = 0; n < 12; ++n) {
        pictures.push_back(Picture(x, y));
        x = std::clamp(x + step(random), 0, kWidth - 10);
        // At 30 the ten-row square ends at row 39, just above the bar. Any lower and it would
        // cover part of the bar, and later frames would have to carry those rows.
        y = std::clamp(y + step(random), 0, 30);
    }
    GiflibWriter writer(kWidth, kHeight);
    // Delays run 7, 6, 7 centiseconds: 20 for three frames, or 15 frames per second on average,
    // which no single whole delay can give.
    for (std::size_t n = 0; n < pictures.size(); ++n) writer.AddFrame(pictures[n], n % 3 == 1 ? 6 : 7);
    const GifAnimation animation = GifAnimation::Decode(writer.Finish());

    EXPECT_EQ(animation.Width(), kWidth);
    EXPECT_EQ(animation.Height(), kHeight);
    EXPECT_TRUE(animation.Loops());
    ASSERT_EQ(animation.Frames().size(), pictures.size());
    for (std::size_t n = 0; n < pictures.size(); ++n) {
        const GifAnimation::Frame& frame = animation.Frames()[n];
        EXPECT_EQ(frame.delayCentiseconds, n % 3 == 1 ? 6 : 7) << "frame " << n;
        // The square's few colours and the sky's steps all fit: within the tolerance and a bin.
        EXPECT_LE(WorstError(frame.rgba, pictures[n]), GifFramePacker::kTolerance + 3) << "frame " << n;
        // The bar below never changes, so no later frame carries it.
        if (n > 0) {
            EXPECT_LE(frame.top + frame.height, 40) << "frame " << n;
        }
    }
}

TEST(GiflibWriter, RefusesWhatIsNotAGif) {
    EXPECT_THROW(GifAnimation::Decode("GIF89a but not really"), std::runtime_error);
    GiflibWriter writer(4, 4);
    writer.AddFrame(std::vector<std::uint8_t>(4 * 4 * 4, 128), 7);
    const std::string bytes = writer.Finish();
    EXPECT_NO_THROW(GifAnimation::Decode(bytes));
    // The first half keeps a valid header, so the decoder must notice the missing data further on.
    EXPECT_THROW(GifAnimation::Decode(bytes.substr(0, bytes.size() / 2)), std::runtime_error);
    const test::TempDir dir;
    try {
        GifAnimation::Read(dir.Path() / "missing.gif");
        FAIL() << "read a missing file";
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), ::testing::HasSubstr("missing.gif\": cannot read"));
    }
}

}  // namespace
}  // namespace plunge
