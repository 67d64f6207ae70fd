/*
 * Tests PngImage by writing a small picture to a temporary folder, reading it back and comparing
 * the bytes, then by giving it paths and files it must refuse. ErrorOf turns each refusal into its
 * message, so a test can check that the file is named and the reason given. The cut-short file is
 * made from a good one that Write produced.
 */
#include "engine/platform/png/PngImage.h"
#include "support/TempDir.h"

#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>

namespace plunge {
namespace {

using ::testing::HasSubstr;

// Three by two pixels, every byte different, alpha included: rows and channels cannot swap unseen.
PngImage Sample() {
    std::vector<std::uint8_t> pixels(3 * 2 * 4);
    // The 24 bytes run from 3 to 233 in steps of 10, so none wraps past 255 and none repeats.
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 10 + 3);
    return PngImage(3, 2, pixels);
}

std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    // Reached when nothing is thrown; no expected message contains it.
    return "no error";
}

TEST(PngImage, WritesAndReadsBackEveryByte) {
    const test::TempDir dir;
    const PngImage written = Sample();
    written.Write(dir.Path() / "shot.png");
    const PngImage read = PngImage::Read(dir.Path() / "shot.png");
    EXPECT_EQ(read.Width(), 3);
    EXPECT_EQ(read.Height(), 2);
    EXPECT_EQ(read.Pixels(), written.Pixels());
}

TEST(PngImage, RefusalsNameTheFile) {
    const test::TempDir dir;
    const auto path = dir.Path() / "shot.png";
    Sample().Write(path);
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const auto save = [&](const std::string& name, const std::string& content) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // its path is used.
        std::ofstream(dir.Path() / name, std::ios::binary) << content;
        return dir.Path() / name;
    };
    // Half the file still begins with the PNG signature, so it is refused as incomplete and not as
    // another format.
    const auto cut = save("cut.png", bytes.substr(0, bytes.size() / 2));
    const auto text = save("text.png", "not a picture\n");
    const auto folder = dir.Path().string();

    EXPECT_THAT(ErrorOf([&] { Sample().Write(dir.Path()); }), HasSubstr("\"" + folder + "\": cannot write: it is a directory"));
    EXPECT_THAT(ErrorOf([&] { Sample().Write(dir.Path() / "no" / "x.png"); }), HasSubstr("x.png\": cannot write"));
    EXPECT_THAT(ErrorOf([&] { PngImage::Read(dir.Path()); }), HasSubstr("\"" + folder + "\": cannot read: it is a directory"));
    EXPECT_THAT(ErrorOf([&] { PngImage::Read(cut); }), HasSubstr("cut.png\": not a whole PNG"));
    EXPECT_THAT(ErrorOf([&] { PngImage::Read(text); }), HasSubstr("text.png\": not a PNG file"));
    EXPECT_THAT(ErrorOf([&] { PngImage::Read(dir.Path() / "none.png"); }), HasSubstr("none.png\": cannot read: No such file"));
}

}  // namespace
}  // namespace plunge
