/*
 * Checks how the data directory is chosen from an override, an XDG value and a home value, and
 * when its folder comes into being. Resolving works out a path and leaves the disk alone, while
 * EnsureExists makes the folder and throws std::runtime_error when it can't.
 */
#include "engine/io/DataDirectory.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>

namespace plunge {
namespace {

struct ResolveCase {
    std::optional<std::filesystem::path> override;
    std::optional<std::string> xdg;
    std::optional<std::string> home;
    std::filesystem::path expected;
};

TEST(DataDirectory, ResolvesOverrideThenXdgThenHome) {
    // An empty override path counts as not given, and an empty or relative XDG value is passed
    // over for home. A relative override is kept as it stands.
    const std::vector<ResolveCase> cases = {
        {"/given", "/xdg", "/home/p", "/given"},
        {"relative/dir", "/xdg", "/home/p", "relative/dir"},
        {std::nullopt, "/xdg", "/home/p", "/xdg/plunge"},
        {std::nullopt, "", "/home/p", "/home/p/.local/share/plunge"},
        {std::nullopt, "not/absolute", "/home/p", "/home/p/.local/share/plunge"},
        {std::nullopt, std::nullopt, "/home/p", "/home/p/.local/share/plunge"},
        {std::filesystem::path(), std::nullopt, "/home/p", "/home/p/.local/share/plunge"},
    };
    for (const ResolveCase& c : cases) {
        EXPECT_EQ(DataDirectory::Resolve(c.override, c.xdg, c.home).Path(), c.expected) << c.expected;
    }
}

TEST(DataDirectory, NoHomeAtAllIsAClearError) {
    try {
        DataDirectory::Resolve(std::nullopt, std::nullopt, std::nullopt);
        FAIL() << "resolved";
    } catch (const std::runtime_error& error) {
        // The message has to point the user to the option that gets past the failure.
        EXPECT_NE(std::string(error.what()).find("--data-dir"), std::string::npos) << error.what();
    }
}

TEST(DataDirectory, MakesItsFolderOnlyWhenAsked) {
    test::TempDir dir;
    const DataDirectory data = DataDirectory::Resolve(dir.Path() / "a" / "b");
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "a"));
    data.EnsureExists();
    EXPECT_TRUE(std::filesystem::is_directory(data.Path()));
    data.EnsureExists();  // again: nothing to do
}

TEST(DataDirectory, AFileInTheWayIsNamed) {
    test::TempDir dir;
    std::ofstream(dir.Path() / "blocker") << "x";
    // "blocker" is a regular file, so no folder can be made below it.
    const DataDirectory data(dir.Path() / "blocker" / "plunge");
    try {
        data.EnsureExists();
        FAIL() << "made";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(data.Path().string()), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace plunge
