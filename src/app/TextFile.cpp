/*
 * Reads and writes whole files, turning either failure into a StartError that names the purpose,
 * the path and the reason.
 */
#include "app/TextFile.h"

#include "app/StartError.h"
#include "engine/io/BoundedFile.h"
#include "engine/text/Quoted.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace plunge {

std::string TextFile::Read(const std::filesystem::path& path, const std::string& what, std::size_t limit) {
    BoundedFile::Contents contents = BoundedFile::Read(path, limit);
    if (!contents.Ok()) throw StartError(what + ": cannot read " + Quoted(path.string()) + ": " + contents.reason);
    return std::move(contents.text);
}

void TextFile::Write(const std::filesystem::path& path, std::string_view contents, const std::string& what) {
    // Cleared so that the reason given below cannot come from an earlier failed call.
    errno = 0;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    // Closing flushes what the stream still buffers, so an error that shows only then reaches the
    // check below.
    out.close();
    if (!out) {
        const std::string reason = errno != 0 ? std::strerror(errno) : "the write failed";
        throw StartError(what + ": cannot write " + Quoted(path.string()) + ": " + reason);
    }
}

}  // namespace plunge
