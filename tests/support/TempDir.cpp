/*
 * Creates a uniquely named directory on construction and deletes the whole tree on destruction.
 */
#include "support/TempDir.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace plunge::test {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "plunge-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so `pattern` then holds the real path.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary directory");
    _path = pattern;
}

TempDir::~TempDir() {
    // The error_code overload reports failures without throwing, as a destructor must not throw.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

}  // namespace plunge::test
