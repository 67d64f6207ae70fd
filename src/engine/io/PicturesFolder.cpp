/*
 * Finds the pictures folder by trying sources in turn: the user-dirs file, the environment
 * variable, then a folder under home, with an exception when none gives a path. Resolve reads the
 * file whole and hands its text to FromUserDirs, which picks out the line, strips the shell
 * quoting with Unquoted and has Expanded turn the word into a path. Values pass through
 * XdgPaths::Absolute on the way, so a relative or empty one falls through to the next source.
 */
#include "engine/io/PicturesFolder.h"

#include "engine/io/XdgPaths.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>

namespace plunge {
namespace {

constexpr std::string_view kVariable = "XDG_PICTURES_DIR=";
constexpr std::string_view kUserDirs = "user-dirs.dirs";

// A shell word as the file writes it: quoted, with \" \\ \$ \` escaped.
std::string Unquoted(std::string_view word) {
    std::string value;
    bool quoted = false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char c = word[i];
        // Tested before the quote, so an escaped quote mark is added as a plain character and
        // leaves the quoting state alone; a backslash that ends the word is kept.
        if (c == '\\' && i + 1 < word.size()) {
            value += word[++i];
        } else if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && (c == ' ' || c == '\t' || c == '#')) {
            break;
        } else {
            value += c;
        }
    }
    return value;
}

std::optional<std::filesystem::path> Expanded(const std::string& value, const std::optional<std::string>& home) {
    for (const std::string_view name : {std::string_view("$HOME"), std::string_view("${HOME}")}) {
        if (value.rfind(name, 0) != 0) continue;
        const std::string rest = value.substr(name.size());
        if (!rest.empty() && rest.front() != '/') return std::nullopt;  // $HOMEWORK is another variable
        const auto homePath = XdgPaths::Absolute(home);
        if (!homePath) return std::nullopt;
        // Joining an absolute path would replace the home folder, so the leading slash goes: with
        // home /home/u, /Pictures becomes Pictures and then /home/u/Pictures.
        const std::filesystem::path below = std::filesystem::path(rest).relative_path();
        return below.empty() ? *homePath : (*homePath / below).lexically_normal();
    }
    return XdgPaths::Absolute(value);
}

}  // namespace

std::optional<std::filesystem::path> PicturesFolder::FromUserDirs(const std::string& text, const std::optional<std::string>& home) {
    std::optional<std::filesystem::path> found;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, kVariable.size(), kVariable) != 0) continue;
        // Assigned even when there is no path, so a later relative value clears an earlier path.
        found = Expanded(Unquoted(std::string_view(line).substr(start + kVariable.size())), home);
    }
    return found;
}

std::filesystem::path PicturesFolder::Resolve(const Environment& environment) {
    const auto config = XdgPaths::Absolute(environment.xdgConfigHome);
    const auto home = XdgPaths::Absolute(environment.home);
    const std::optional<std::filesystem::path> configFolder = config ? config : home ? std::optional(*home / ".config") : std::nullopt;
    if (configFolder) {
        std::ifstream in(*configFolder / kUserDirs);
        if (in) {
            std::ostringstream text;
            text << in.rdbuf();
            if (auto set = FromUserDirs(text.str(), environment.home)) return *set;
        }
    }
    if (auto set = XdgPaths::Absolute(environment.xdgPicturesDir)) return *set;
    if (home) return *home / "Pictures";
    throw std::runtime_error("no pictures folder: set HOME or XDG_PICTURES_DIR");
}

std::filesystem::path PicturesFolder::Resolve() {
    // The three fields have one type, so their order here must follow Environment's declaration.
    return Resolve({XdgPaths::Variable("XDG_CONFIG_HOME"), XdgPaths::Variable("XDG_PICTURES_DIR"), XdgPaths::Variable("HOME")});
}

}  // namespace plunge
