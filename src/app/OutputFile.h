#pragma once

#include <filesystem>
#include <string>

namespace plunge {

// The files a run writes where the command line says (--trace, --audio-out), checked before the
// run writes anything anywhere, so that a refused start leaves no file behind.
class OutputFile {
public:
    // Throws StartError("WHAT: cannot write \"path\": reason") when `path` is a directory, its
    // folder is missing or not writable, or it exists and cannot be written. Creates nothing.
    static void Check(const std::filesystem::path& path, const std::string& what);
};

}  // namespace plunge
