/*
 * Checks how the pictures folder is found. FromUserDirs takes the text of a user-dirs file and
 * returns the folder it names, or nothing when no usable line is there. Resolve tries that file
 * first, then the variable, then Pictures in the home folder, and throws when no absolute home is
 * given. The second case builds up its files step by step, so the order of its checks matters.
 */
#include "engine/io/PicturesFolder.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>

namespace plunge {
namespace {

using Path = std::filesystem::path;

TEST(PicturesFolder, ReadsTheUserDirsLineAsTheShellWould) {
    const std::optional<std::string> home = "/home/ann";
    struct Case {
        const char* text;
        std::optional<Path> folder;
    };
    const Case cases[] = {
        {"XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", Path("/home/ann/Pictures")},
        {"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n  XDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
         Path("/home/ann/Bilder")},
        {"XDG_PICTURES_DIR=\"/data/my \\\"shots\\\"\"\n", Path("/data/my \"shots\"")},
        {"XDG_PICTURES_DIR=\"${HOME}/Images\" # the last one counts\nXDG_PICTURES_DIR=\"$HOME/Fotos\"", Path("/home/ann/Fotos")},
        {"XDG_PICTURES_DIR=\"$HOME/\"\n", Path("/home/ann")},
        {"XDG_PICTURES_DIR=\"Pictures\"\n", std::nullopt},     // relative: not a folder the file may name
        {"XDG_PICTURES_DIR=\"$HOMEWORK/x\"\n", std::nullopt},  // another variable
        {"#XDG_PICTURES_DIR=\"/commented\"\nXDG_MUSIC_DIR=\"$HOME/Music\"\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(PicturesFolder::FromUserDirs(c.text, home), c.folder) << c.text;
    // Without a home, a line that starts from $HOME cannot be expanded and yields no folder.
    EXPECT_EQ(PicturesFolder::FromUserDirs("XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", std::nullopt), std::nullopt);
}

TEST(PicturesFolder, TakesTheFileThenTheVariableThenPicturesInHome) {
    const test::TempDir dir;
    const std::string home = (dir.Path() / "home").string();
    const std::string config = (dir.Path() / "config").string();
    std::filesystem::create_directories(dir.Path() / "home" / ".config");
    std::filesystem::create_directories(config);

    // The three values are the config folder, the pictures variable and the home, in that order;
    // no user-dirs file exists yet.
    EXPECT_EQ(PicturesFolder::Resolve({std::nullopt, std::nullopt, home}), Path(home) / "Pictures");
    EXPECT_EQ(PicturesFolder::Resolve({std::nullopt, "/shots", home}), Path("/shots"));
    // A relative variable is passed over, not joined to the home.
    EXPECT_EQ(PicturesFolder::Resolve({std::nullopt, "relative", home}), Path(home) / "Pictures");
    std::ofstream(Path(home) / ".config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Images\"\n";
    // The file written just above now wins over the variable that decided two checks earlier.
    EXPECT_EQ(PicturesFolder::Resolve({std::nullopt, "/shots", home}), Path(home) / "Images");
    // $XDG_CONFIG_HOME holds the file when it is set; one without the line leaves the rest to decide.
    std::ofstream(Path(config) / "user-dirs.dirs") << "XDG_MUSIC_DIR=\"$HOME/Music\"\n";
    // The file in the home's .config still names Images, but it is not consulted once the config
    // folder is set.
    EXPECT_EQ(PicturesFolder::Resolve({config, std::nullopt, home}), Path(home) / "Pictures");
    EXPECT_EQ(PicturesFolder::Resolve({"", std::nullopt, home}), Path(home) / "Images");
    EXPECT_THROW(PicturesFolder::Resolve({std::nullopt, std::nullopt, std::nullopt}), std::runtime_error);
    EXPECT_THROW(PicturesFolder::Resolve({std::nullopt, std::nullopt, "not/absolute"}), std::runtime_error);
}

}  // namespace
}  // namespace plunge
