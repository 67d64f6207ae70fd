#pragma once

#include <filesystem>
#include <string>

namespace plunge {

// Whole-file reads with a reason a person can act on when they fail.
class TextFile {
public:
    // The contents of `path`; throws StartError("WHAT: cannot read \"path\": reason").
    static std::string Read(const std::filesystem::path& path, const std::string& what);
};

}  // namespace plunge
