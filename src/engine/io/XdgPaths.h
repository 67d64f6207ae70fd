#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace plunge {

// The XDG base-directory rules the data directory and the pictures folder both follow.
struct XdgPaths {
    // A variable that is empty or not absolute is ignored.
    static std::optional<std::filesystem::path> Absolute(const std::optional<std::string>& value);
    // The environment's value of `name`, none when unset.
    static std::optional<std::string> Variable(const char* name);
};

}  // namespace plunge
