/*
 * Turns events into JSON lines and gathers them in a buffer that goes to the file in blocks. Write
 * flushes only at the size limit, so a run has to end with a call to Flush for its last lines to
 * reach the file.
 */
#include "app/TraceWriter.h"

#include "app/JsonOutput.h"
#include "app/StartError.h"
#include "app/TraceJson.h"
#include "engine/text/Quoted.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace plunge {

namespace {
// Written out once this much is buffered, so a long run stays small in memory.
constexpr std::size_t kFlushBytes = 1 << 20;
}  // namespace

TraceWriter::TraceWriter(const std::filesystem::path& path) : _path(path) {
    std::error_code error;
    // With an error code the query does not throw; a path that does not exist yet counts as no
    // directory and goes on to the open.
    if (std::filesystem::is_directory(path, error)) {
        throw StartError("--trace: cannot write " + Quoted(path.string()) + ": it is a directory");
    }
    _out.open(path, std::ios::binary | std::ios::trunc);
    if (!_out) throw StartError("--trace: cannot write " + Quoted(path.string()) + ": " + std::strerror(errno));
}

std::string TraceWriter::Line(const TraceEvent& event) {
    nlohmann::ordered_json line;
    line["frame"] = event.frame;
    line["t"] = event.t;
    line["ev"] = event.kind;
    for (const TraceField& field : event.fields) line[field.key] = TraceJson::ToJson(field.value);
    return JsonOutput::Dump(line);
}

void TraceWriter::Write(const TraceEvent& event) {
    _buffer += Line(event);
    _buffer += '\n';
    if (_buffer.size() >= kFlushBytes) Flush();
}

void TraceWriter::Flush() {
    _out.write(_buffer.data(), static_cast<std::streamsize>(_buffer.size()));
    _out.flush();
    // Emptied before the check, so lines of a failed write are not written again by a later Flush.
    _buffer.clear();
    if (!_out) throw std::runtime_error(_path.string() + ": cannot write the trace: " + std::strerror(errno));
}

}  // namespace plunge
