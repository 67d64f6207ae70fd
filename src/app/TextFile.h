#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace plunge {

// Whole-file reads and writes with a reason a person can act on when they fail.
class TextFile {
public:
    // A script of the game's commands; a whole session is a few KiB.
    static constexpr std::size_t kMaxScriptBytes = 1024 * 1024;

    // The contents of `path`, at most `limit` bytes (also from endless devices and pipes); throws
    // StartError("WHAT: cannot read \"path\": reason").
    static std::string Read(const std::filesystem::path& path, const std::string& what, std::size_t limit);
    // Replaces `path` with `contents`; throws StartError("WHAT: cannot write \"path\": reason").
    static void Write(const std::filesystem::path& path, std::string_view contents, const std::string& what);
};

}  // namespace plunge
