#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace plunge {

// Whole-file reads with a reason a person can act on when they fail.
class TextFile {
public:
    // A script of the game's commands; a whole session is a few KiB.
    static constexpr std::size_t kMaxScriptBytes = 1024 * 1024;

    // The contents of `path`, at most `limit` bytes (also from endless devices and pipes); throws
    // StartError("WHAT: cannot read \"path\": reason").
    static std::string Read(const std::filesystem::path& path, const std::string& what, std::size_t limit);
};

}  // namespace plunge
