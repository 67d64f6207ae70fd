#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace plunge::test {

// The copies of `fileName` that a store moved aside in `dir` (<fileName>.corrupt-<time>...).
std::vector<std::filesystem::path> CorruptCopies(const std::filesystem::path& dir, const std::string& fileName);

// A whole file as bytes.
std::string ReadWhole(const std::filesystem::path& file);

}  // namespace plunge::test
