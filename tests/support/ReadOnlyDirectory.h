#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace plunge::test {

// Runs `job` in a child process for which `dir` and its files cannot be written, as the OS
// sees it: they are made read-only, and when the tests run as root (who ignores permissions)
// the child first becomes the unprivileged user nobody. Returns the text the job returned;
// throws std::runtime_error when the child could not run. The modes are restored after.
std::string InReadOnlyDirectory(const std::filesystem::path& dir, const std::function<std::string()>& job);

}  // namespace plunge::test
