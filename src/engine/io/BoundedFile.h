#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace plunge {

// Whole reads of files from outside that stop at a size limit, so that an endless device or pipe
// (`/dev/zero`, a FIFO) ends in a refusal instead of growing without bound.
class BoundedFile {
public:
    enum class Status { Read, Missing, Unreadable, TooLarge };

    struct Contents {
        Status status = Status::Read;
        std::string text;    // the bytes, when read
        std::string reason;  // otherwise: "no such file", "it is a directory", "larger than 64 KiB", ...
        bool Ok() const { return status == Status::Read; }
    };

    // At most `limit` bytes of `path`; reads no more than `limit` + 1 to tell.
    static Contents Read(const std::filesystem::path& path, std::size_t limit);
    // A size as messages give it: "512 bytes", "64 KiB", "4 MiB".
    static std::string SizeText(std::size_t bytes);
};

}  // namespace plunge
