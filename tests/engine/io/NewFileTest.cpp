/*
 * Checks that NewFile::Write creates missing folders, picks a name that is still free and returns
 * the path it used. A taken name gets a number that starts at 2, and earlier files keep their
 * bytes. When the folder cannot be made, it throws with the path in the message.
 */
#include "engine/io/NewFile.h"
#include "support/TempDir.h"

#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace plunge {
namespace {

// Reads in binary mode so that the bytes compare exactly as they were written.
std::string Contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(NewFile, MakesTheFolderAndNeverWritesOverAFileThere) {
    const test::TempDir dir;
    const auto folder = dir.Path() / "made" / "here";
    EXPECT_EQ(NewFile::Write(folder, "dive", ".gif", "one"), folder / "dive.gif");
    EXPECT_EQ(NewFile::Write(folder, "dive", ".gif", "two"), folder / "dive-2.gif");
    EXPECT_EQ(NewFile::Write(folder, "dive", ".gif", "three"), folder / "dive-3.gif");
    EXPECT_EQ(Contents(folder / "dive.gif"), "one");
    EXPECT_EQ(Contents(folder / "dive-2.gif"), "two");
    EXPECT_EQ(Contents(folder / "dive-3.gif"), "three");
}

TEST(NewFile, SaysWhyItCannotWrite) {
    const test::TempDir dir;
    // A plain file under the folder's name makes creating that folder fail.
    std::ofstream(dir.Path() / "taken") << "a file where the folder would go";
    try {
        NewFile::Write(dir.Path() / "taken", "dive", ".gif", "bytes");
        FAIL() << "wrote under a file";
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), ::testing::HasSubstr("cannot make \"" + (dir.Path() / "taken").string() + "\": "));
    }
    std::filesystem::create_directory(dir.Path() / "dive.gif");  // a folder holds the first name
    EXPECT_EQ(NewFile::Write(dir.Path(), "dive", ".gif", "bytes"), dir.Path() / "dive-2.gif");
}

}  // namespace
}  // namespace plunge
