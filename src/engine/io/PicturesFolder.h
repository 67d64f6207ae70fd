#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace plunge {

// Where the desktop keeps the user's pictures, as `xdg-user-dir PICTURES` finds it:
// XDG_PICTURES_DIR as user-dirs.dirs sets it (in $XDG_CONFIG_HOME, else ~/.config), else as the
// environment sets it, else ~/Pictures. Resolving touches nothing on disk.
class PicturesFolder {
public:
    struct Environment {
        std::optional<std::string> xdgConfigHome;
        std::optional<std::string> xdgPicturesDir;
        std::optional<std::string> home;
    };

    /// Throws std::runtime_error when neither the file, the variable nor HOME gives an absolute path.
    static std::filesystem::path Resolve(const Environment& environment);
    /// The same, reading the process environment.
    static std::filesystem::path Resolve();

    /// XDG_PICTURES_DIR in the text of a user-dirs.dirs (the last one set wins), `$HOME` replaced
    /// by `home`; none when unset or not absolute.
    static std::optional<std::filesystem::path> FromUserDirs(const std::string& text, const std::optional<std::string>& home);
};

}  // namespace plunge
