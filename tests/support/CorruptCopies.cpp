/*
 * Finds the files set aside under a corrupt-copy name and reads files back byte for byte, so tests
 * can compare contents.
 */
#include "support/CorruptCopies.h"

#include <fstream>
#include <iterator>

namespace plunge::test {

std::vector<std::filesystem::path> CorruptCopies(const std::filesystem::path& dir, const std::string& fileName) {
    const std::string prefix = fileName + ".corrupt-";
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test. Results keep the directory's own iteration order, which is unspecified.
        if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
    }
    return found;
}

std::string ReadWhole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace plunge::test
