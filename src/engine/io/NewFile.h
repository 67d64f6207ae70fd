#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace plunge {

// A file made afresh beside others of its kind, never over one: `stem.ext`, else `stem-2.ext`,
// `stem-3.ext` and on.
class NewFile {
public:
    // Tried names before giving up.
    static constexpr int kMostTries = 1000;

    /// Makes `folder` and its parents when missing; throws std::runtime_error naming it and why.
    static void MakeFolder(const std::filesystem::path& folder);
    /// Makes `folder` and its parents when missing and writes `bytes` into the first free name;
    /// its path. Throws std::runtime_error naming the folder or file and why (nothing is left
    /// half written).
    static std::filesystem::path Write(const std::filesystem::path& folder, const std::string& stem, const std::string& extension,
                                       std::string_view bytes);
};

}  // namespace plunge
