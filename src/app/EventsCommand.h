#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace plunge {

// `plunge events [--since TIME] [--json]`: lists the local analytics log of `dataDir`, oldest
// first. `args` are the words after "events". TIME is seconds since 1970 or an ISO-8601 UTC
// date or date-time (2024-05-01, 2024-05-01T12:00:00Z) and keeps events logged at or after it.
// Text: one line per event; --json: one JSON object per line.
// Returns 0, 1 when the log cannot be read, 2 for a bad flag (one line on `err`).
int RunEventsCommand(const std::vector<std::string>& args, const std::filesystem::path& dataDir, std::ostream& out,
                     std::ostream& err);

}  // namespace plunge
