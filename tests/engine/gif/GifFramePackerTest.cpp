/*
 * Checks how a run of RGBA pictures becomes GIF frames that hold just the changes. The packer
 * keeps state between Pack calls: the first gives the whole picture, and later ones are measured
 * against what is already on show, so the order of calls matters. Small helpers build a plain
 * picture, change single pixels and look up the colour a frame gives at a place in the picture.
 */
#include "engine/gif/GifFramePacker.h"

#include <gtest/gtest.h>

namespace plunge {
namespace {

constexpr int kWidth = 8;
constexpr int kHeight = 6;

std::vector<std::uint8_t> Plain(GifFrame::Colour colour) {
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < kWidth * kHeight; ++i) rgba.insert(rgba.end(), {colour[0], colour[1], colour[2], 255});
    return rgba;
}

// Four bytes a pixel, row by row: (3, 2) starts at (2 * 8 + 3) * 4 = 76. The colour covers three
// bytes, so alpha stays at 255. Coordinates are not checked.
void Paint(std::vector<std::uint8_t>& rgba, int x, int y, GifFrame::Colour colour) {
    const std::size_t at = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4;
    std::copy(colour.begin(), colour.end(), rgba.begin() + static_cast<std::ptrdiff_t>(at));
}

// Takes picture coordinates, which must lie inside the frame's rectangle. With left 2, top 1 and
// width 4, pixel (5, 3) is index 2 * 4 + 3 = 11.
GifFrame::Colour Shown(const GifFrame& frame, int x, int y) {
    return frame.palette[frame.indices[static_cast<std::size_t>(y - frame.top) * static_cast<std::size_t>(frame.width) +
                                       static_cast<std::size_t>(x - frame.left)]];
}

TEST(GifFramePacker, TheFirstFrameHoldsTheWholePictureOpaque) {
    GifFramePacker packer(kWidth, kHeight);
    auto picture = Plain({20, 40, 200});
    Paint(picture, 3, 2, {250, 10, 10});
    const GifFrame frame = packer.Pack(picture, 7);
    EXPECT_EQ(frame.left, 0);
    EXPECT_EQ(frame.top, 0);
    EXPECT_EQ(frame.width, kWidth);
    EXPECT_EQ(frame.height, kHeight);
    // With nothing beneath it the first frame needs no transparent index, so the palette holds
    // just the two colours used.
    EXPECT_EQ(frame.transparent, -1);
    EXPECT_EQ(frame.delayCentiseconds, 7);
    EXPECT_EQ(frame.palette.size(), 2u);
    EXPECT_EQ(Shown(frame, 3, 2), (GifFrame::Colour{250, 10, 10}));
    EXPECT_EQ(Shown(frame, 0, 0), (GifFrame::Colour{20, 40, 200}));
}

// The rectangle spans the changed pixels (2, 1) and (5, 3): 5 - 2 + 1 = 4 wide and 3 - 1 + 1 = 3
// high. Pixels inside it that did not change enough, such as (3, 2) and (5, 1), take the
// transparent index.
TEST(GifFramePacker, ALaterFrameHoldsOnlyWhatChangedAndLeavesTheRestTransparent) {
    GifFramePacker packer(kWidth, kHeight);
    auto picture = Plain({20, 40, 200});
    packer.Pack(picture, 7);
    // Two pixels change beyond the tolerance, one moves within it.
    Paint(picture, 2, 1, {255, 255, 0});
    Paint(picture, 5, 3, {0, 255, 0});
    // Exactly the tolerance away, so the limit itself still counts as unchanged.
    Paint(picture, 3, 2, {20 + GifFramePacker::kTolerance, 40, 200});
    const GifFrame frame = packer.Pack(picture, 6);
    EXPECT_EQ(frame.left, 2);
    EXPECT_EQ(frame.top, 1);
    EXPECT_EQ(frame.width, 4);
    EXPECT_EQ(frame.height, 3);
    ASSERT_GE(frame.transparent, 0);
    EXPECT_EQ(Shown(frame, 2, 1), (GifFrame::Colour{255, 255, 0}));
    EXPECT_EQ(Shown(frame, 5, 3), (GifFrame::Colour{0, 255, 0}));
    const auto index = [&frame](int x, int y) {
        return frame.indices[static_cast<std::size_t>(y - frame.top) * static_cast<std::size_t>(frame.width) + static_cast<std::size_t>(x - frame.left)];
    };
    EXPECT_EQ(index(3, 2), frame.transparent);
    EXPECT_EQ(index(5, 1), frame.transparent);
}

// The frame cannot be dropped, since its delay of 6 still has to be played; one transparent pixel
// carries it.
TEST(GifFramePacker, ASamePictureTakesOneTransparentPixel) {
    GifFramePacker packer(kWidth, kHeight);
    const auto picture = Plain({90, 90, 90});
    packer.Pack(picture, 7);
    const GifFrame frame = packer.Pack(picture, 6);
    EXPECT_EQ(frame.width * frame.height, 1);
    EXPECT_EQ(frame.indices, (std::vector<std::uint8_t>{static_cast<std::uint8_t>(frame.transparent)}));
    EXPECT_EQ(frame.delayCentiseconds, 6);
}

TEST(GifFramePacker, SlowDriftIsShownOnceItPassesTheTolerance) {
    // What shows never strays more than the tolerance from the picture, however slowly it moves.
    GifFramePacker packer(kWidth, kHeight);
    int shown = 100;
    // Each step is a single level, so comparing with the previous picture would find no change at
    // all. The packer must compare with the colour last shown.
    for (int level = 100; level <= 130; ++level) {
        const GifFrame frame = packer.Pack(Plain({static_cast<std::uint8_t>(level), 50, 50}), 7);
        // A plain picture changes everywhere or nowhere, so a full-width frame means a new colour
        // and a 1 by 1 frame means the old one stays.
        if (frame.width == kWidth) shown = Shown(frame, 0, 0)[0];
        EXPECT_LE(std::abs(level - shown), GifFramePacker::kTolerance) << "level " << level;
    }
}

TEST(GifFramePacker, RefusesAPictureOfAnotherSize) {
    GifFramePacker packer(kWidth, kHeight);
    // 12 bytes are 3 pixels, where an 8 by 6 picture needs 192.
    EXPECT_THROW(packer.Pack(std::vector<std::uint8_t>(12), 7), std::invalid_argument);
    EXPECT_THROW(GifFramePacker(0, 5), std::invalid_argument);
}

}  // namespace
}  // namespace plunge
