/*
 * Tests by status and permission whether a path could be written, without opening it, and throws a
 * StartError with the reason if not.
 */
#include "app/OutputFile.h"

#include "app/StartError.h"
#include "engine/text/Quoted.h"

#include <cerrno>
#include <cstring>
#include <system_error>
#include <unistd.h>

namespace plunge {

void OutputFile::Check(const std::filesystem::path& path, const std::string& what) {
    auto fail = [&](const std::string& reason) { return StartError(what + ": cannot write " + Quoted(path.string()) + ": " + reason); };
    // With an error code, status reports a missing path as a file type instead of throwing, which
    // leads on to the folder checks.
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (std::filesystem::is_directory(status)) throw fail("it is a directory");
    if (std::filesystem::exists(status)) {
        if (::access(path.c_str(), W_OK) != 0) throw fail(std::strerror(errno));
        return;
    }
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    if (!std::filesystem::is_directory(folder, error)) throw fail("no such directory " + Quoted(folder.string()));
    // Creating a file takes both write and search permission on its folder.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) throw fail(std::strerror(errno));
}

}  // namespace plunge
