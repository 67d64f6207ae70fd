/*
 * Writes bytes to a new file under the first free name in a folder. Creating the file is itself
 * the test for a free name, so there is no gap between checking and making in which another
 * program could take it. A failure ends in an exception with the system's reason.
 */
#include "engine/io/NewFile.h"

#include "engine/text/Quoted.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <system_error>

namespace plunge {

void NewFile::MakeFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder)) {
        const std::string reason = error ? error.message() : "not a folder";
        throw std::runtime_error("cannot make " + Quoted(folder.string()) + ": " + reason);
    }
}

std::filesystem::path NewFile::Write(const std::filesystem::path& folder, const std::string& stem, const std::string& extension,
                                     std::string_view bytes) {
    MakeFolder(folder);
    std::error_code error;
    for (int n = 1; n <= kMostTries; ++n) {
        std::string name = stem;
        // Stem "shot" with ".png" tries shot.png, shot-2.png and so on to shot-1000.png.
        if (n > 1) name.append("-").append(std::to_string(n));
        name += extension;
        const std::filesystem::path path = folder / name;
        // "x": made here or not at all, so no other file is ever overwritten.
        std::FILE* file = std::fopen(path.c_str(), "wbx");
        if (file == nullptr) {
            // Only a taken name is worth another try; other errors, such as a missing permission,
            // end the loop at once.
            if (errno == EEXIST) continue;
            throw std::runtime_error("cannot write " + Quoted(path.string()) + ": " + std::strerror(errno));
        }
        const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
        // Kept now because fclose may overwrite errno.
        const int writeError = errno;
        // Closing flushes buffered bytes, so a full disk may show only here.
        const bool closed = std::fclose(file) == 0;
        if (!written || !closed) {
            const int reason = written ? errno : writeError;
            // The error_code form does not throw, so a failed removal cannot hide the write's own
            // reason.
            std::filesystem::remove(path, error);
            throw std::runtime_error("cannot write " + Quoted(path.string()) + ": " + std::strerror(reason));
        }
        return path;
    }
    throw std::runtime_error("cannot write in " + Quoted(folder.string()) + ": " + std::to_string(kMostTries) + " files named " +
                             Quoted(stem + extension) + " and its numbered kin are there already");
}

}  // namespace plunge
