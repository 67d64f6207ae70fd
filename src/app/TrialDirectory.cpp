/*
 * Makes a directory of its own under the system's temporary one, named by process id and a
 * counter, and deletes it with the object.
 */
#include "app/TrialDirectory.h"

#include <atomic>
#include <string>
#include <system_error>
#include <unistd.h>

namespace plunge {

TrialDirectory::TrialDirectory() {
    static std::atomic<int> counter{0};
    _path = std::filesystem::temp_directory_path() /
            ("plunge-solve-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Process ids come round again, so an earlier run's leftovers may bear this name.
    std::filesystem::remove_all(_path);
    std::filesystem::create_directories(_path);
}

TrialDirectory::~TrialDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

}  // namespace plunge
