/*
 * Reads a whole file in chunks while counting its bytes against a limit, and reports any refusal
 * as a status with a reason. The length is judged by the bytes that arrive, not by a size asked
 * beforehand, since a device or pipe has no useful one.
 */
#include "engine/io/BoundedFile.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

namespace plunge {

namespace {

constexpr std::size_t kChunk = 64 * 1024;
constexpr std::size_t kKiB = 1024;

BoundedFile::Contents Refused(BoundedFile::Status status, std::string reason) {
    BoundedFile::Contents contents;
    contents.status = status;
    contents.reason = std::move(reason);
    return contents;
}

}  // namespace

BoundedFile::Contents BoundedFile::Read(const std::filesystem::path& path, std::size_t limit) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status)) return Refused(Status::Missing, "no such file");
    if (std::filesystem::is_directory(status)) return Refused(Status::Unreadable, "it is a directory");
    std::ifstream in(path, std::ios::binary);
    if (!in) return Refused(Status::Unreadable, std::strerror(errno));
    Contents contents;
    std::array<char, kChunk> chunk{};
    while (contents.text.size() <= limit) {
        // The one byte past the limit tells a full file from a longer one. With a 64 KiB limit the
        // reads ask for 65536 bytes, then 1: a file of exactly 64 KiB hits its end there, a longer
        // one fills the byte and leaves the loop.
        const std::size_t want = std::min(chunk.size(), limit + 1 - contents.text.size());
        in.read(chunk.data(), static_cast<std::streamsize>(want));
        contents.text.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
        if (in.bad()) return Refused(Status::Unreadable, std::strerror(errno));
        if (in.eof()) return contents;
    }
    return Refused(Status::TooLarge, "larger than " + SizeText(limit));
}

std::string BoundedFile::SizeText(std::size_t bytes) {
    // Only exact multiples get a larger unit: 65536 is "64 KiB", 1536 stays "1536 bytes".
    if (bytes >= kKiB * kKiB && bytes % (kKiB * kKiB) == 0) return std::to_string(bytes / (kKiB * kKiB)) + " MiB";
    if (bytes >= kKiB && bytes % kKiB == 0) return std::to_string(bytes / kKiB) + " KiB";
    return std::to_string(bytes) + " bytes";
}

}  // namespace plunge
