#include "app/TextFile.h"

#include "app/Quoted.h"
#include "app/StartError.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace plunge {

std::string TextFile::Read(const std::filesystem::path& path, const std::string& what) {
    auto fail = [&](const std::string& reason) {
        return StartError(what + ": cannot read " + Quoted(path.string()) + ": " + reason);
    };
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status)) throw fail("no such file");
    if (std::filesystem::is_directory(status)) throw fail("it is a directory");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw fail(std::strerror(errno));
    std::ostringstream contents;
    contents << in.rdbuf();
    if (in.bad()) throw fail(std::strerror(errno));
    return contents.str();
}

}  // namespace plunge
