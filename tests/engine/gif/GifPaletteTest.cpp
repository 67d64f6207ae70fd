#include "engine/gif/GifPalette.h"

#include <gtest/gtest.h>
#include <random>

namespace plunge {
namespace {

int Error(const GifFrame::Colour& a, const GifFrame::Colour& b) {
    int worst = 0;
    for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(a[c] - b[c]));
    return worst;
}

TEST(GifPalette, KeepsEveryColourWhenThereAreFewerThanAsked) {
    const std::vector<GifFrame::Colour> colours = {{255, 0, 0}, {0, 200, 30}, {12, 34, 56}, {250, 250, 250}, {1, 2, 3}};
    GifPalette palette;
    for (int n = 0; n < 100; ++n) palette.Count(colours[static_cast<std::size_t>(n) % colours.size()]);
    palette.Choose(256);
    EXPECT_EQ(palette.Colours().size(), colours.size());
    for (const auto& colour : colours) EXPECT_EQ(palette.Colours()[palette.Nearest(colour)], colour);
}

TEST(GifPalette, SpendsItsColoursAlongASmoothGradient) {
    // A sky: 256 steps from deep to pale blue, more pixels of each step than of a small red
    // figure; the red keeps its colour and no step of the sky is off by more than a few levels.
    GifPalette palette;
    std::vector<GifFrame::Colour> sky;
    for (int i = 0; i < 256; ++i) sky.push_back({static_cast<std::uint8_t>(60 + i * 150 / 255), static_cast<std::uint8_t>(110 + i * 120 / 255), 240});
    for (int repeat = 0; repeat < 40; ++repeat) {
        for (const auto& colour : sky) palette.Count(colour);
    }
    const GifFrame::Colour red{200, 20, 40};
    for (int n = 0; n < 30; ++n) palette.Count(red);
    palette.Choose(64);
    EXPECT_LE(palette.Colours().size(), 64u);
    for (const auto& colour : sky) EXPECT_LE(Error(palette.Colours()[palette.Nearest(colour)], colour), 3);
    EXPECT_LE(Error(palette.Colours()[palette.Nearest(red)], red), 1);
}

TEST(GifPalette, EachChoiceCountsOnlyItsOwnPixels) {
    GifPalette palette;
    palette.Count({255, 0, 0});
    palette.Choose(4);
    palette.Count({0, 0, 255});
    palette.Choose(4);
    ASSERT_EQ(palette.Colours().size(), 1u);
    EXPECT_EQ(palette.Colours()[0], (GifFrame::Colour{0, 0, 255}));
    palette.Choose(4);
    EXPECT_EQ(palette.Colours(), (std::vector<GifFrame::Colour>{{0, 0, 0}}));
}

TEST(GifPalette, RandomPixelsMapToAColourNoFartherThanAnyOther) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> level(0, 255);
    GifPalette palette;
    std::vector<GifFrame::Colour> pixels;
    for (int n = 0; n < 5000; ++n) {
        pixels.push_back({static_cast<std::uint8_t>(level(random)), static_cast<std::uint8_t>(level(random)), static_cast<std::uint8_t>(level(random))});
        palette.Count(pixels.back());
    }
    palette.Choose(32);
    ASSERT_EQ(palette.Colours().size(), 32u);
    // Pixels map by their bin of 6 bits a channel: a pixel's colour is the nearest to its bin's
    // mean, so against the pixel itself the nearest may be closer only by the bin's width.
    const auto distance = [](const GifFrame::Colour& a, const GifFrame::Colour& b) {
        double sum = 0.0;
        for (int c = 0; c < 3; ++c) sum += (a[c] - b[c]) * (a[c] - b[c]);
        return std::sqrt(sum);
    };
    for (const auto& pixel : pixels) {
        const double chosen = distance(palette.Colours()[palette.Nearest(pixel)], pixel);
        for (const auto& other : palette.Colours()) EXPECT_LE(chosen, distance(other, pixel) + 2.0 * std::sqrt(3.0) * 4.0);
    }
}

}  // namespace
}  // namespace plunge
