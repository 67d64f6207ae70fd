/*
 * Rebuilds trace events from text holding one JSON object per line. ReadFile loads the file within
 * its size limit and passes the text to Read, which gives each line to ParseLine together with its
 * place. The first bad line throws, so a caller gets the events of the whole trace or none.
 */
#include "app/TraceReader.h"

#include "app/TraceJson.h"
#include "engine/io/BoundedFile.h"
#include "engine/io/JsonText.h"
#include "engine/text/Quoted.h"

#include <sstream>
#include <stdexcept>

namespace plunge {

std::vector<TraceEvent> TraceReader::ReadFile(const std::filesystem::path& path) {
    const BoundedFile::Contents contents = BoundedFile::Read(path, kMaxFileBytes);
    if (!contents.Ok()) throw std::runtime_error(path.string() + ": cannot open the trace: " + contents.reason);
    std::istringstream in(contents.text);
    return Read(in, path.string());
}

std::vector<TraceEvent> TraceReader::Read(std::istream& in, const std::string& source) {
    std::vector<TraceEvent> events;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before blank lines are skipped, so the number in an error is the line's real
        // place in the file.
        ++number;
        if (line.empty()) continue;
        events.push_back(ParseLine(line, source + ":" + std::to_string(number)));
    }
    return events;
}

TraceEvent TraceReader::ParseLine(const std::string& line, const std::string& where) {
    const auto fail = [&](const std::string& what) { return std::runtime_error(where + ": " + what); };
    JsonText::Parsed<nlohmann::ordered_json> parsed = JsonText::ParseOrdered(line, where);
    // The parser's place follows `where`: "run.jsonl:3: not JSON: 1:7: ...".
    if (!parsed.Ok()) throw fail("not JSON: " + parsed.error.substr(where.size() + 1));
    const nlohmann::ordered_json json = std::move(parsed.value);
    if (!json.is_object()) throw fail("expected a JSON object");
    const auto frame = json.find("frame");
    // The JSON type decides, not the value: 3 is accepted and 3.0 is refused, whereas "t" below
    // takes either.
    if (frame == json.end() || !frame->is_number_integer()) throw fail("\"frame\" must be a whole number");
    const auto t = json.find("t");
    if (t == json.end() || !t->is_number()) throw fail("\"t\" must be a number");
    const auto kind = json.find("ev");
    if (kind == json.end() || !kind->is_string()) throw fail("\"ev\" must be a string");

    TraceEvent event;
    event.frame = frame->get<long long>();
    event.t = t->get<double>();
    event.kind = kind->get<std::string>();
    // The other members become fields in the order they were written, which ordered_json keeps.
    // The three skipped here are already in the event's own members.
    for (const auto& [key, value] : json.items()) {
        if (key == "frame" || key == "t" || key == "ev") continue;
        std::optional<TraceValue> field = TraceJson::FromJson(value);
        // FromJson gives nothing for an object, even one inside a list, or for a whole number past
        // long long.
        if (!field) throw fail(Quoted(key) + " must be null, true/false, a 64-bit number, a string or a list of them");
        event.fields.Add(key, std::move(*field));
    }
    return event;
}

}  // namespace plunge
