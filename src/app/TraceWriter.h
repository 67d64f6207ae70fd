#pragma once

#include "engine/trace/Trace.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace plunge {

// Writes trace events to a file, one JSON object per line:
//   {"frame":N,"t":SECONDS,"ev":KIND,...fields in order}
// Lines are buffered in memory and written in large blocks and at Flush.
class TraceWriter {
public:
    // Opens (and truncates) `path`; throws StartError naming it when it cannot be written.
    explicit TraceWriter(const std::filesystem::path& path);

    void Write(const TraceEvent& event);
    // Throws std::runtime_error naming the file when the write fails.
    void Flush();

    static std::string Line(const TraceEvent& event);

private:
    std::filesystem::path _path;
    std::ofstream _out;
    std::string _buffer;
};

}  // namespace plunge
