#pragma once

#include "engine/trace/Trace.h"

#include <cstddef>
#include <filesystem>
#include <istream>
#include <string>
#include <vector>

namespace plunge {

// Reads a trace written by TraceWriter back into events. A malformed line throws
// std::runtime_error naming the file and line: `run.jsonl:3: "frame" must be a whole number`.
class TraceReader {
public:
    // A whole session's trace is a few MiB.
    static constexpr std::size_t kMaxFileBytes = 64 * 1024 * 1024;

    static std::vector<TraceEvent> ReadFile(const std::filesystem::path& path);
    static std::vector<TraceEvent> Read(std::istream& in, const std::string& source);
    static TraceEvent ParseLine(const std::string& line, const std::string& where);
};

}  // namespace plunge
