#pragma once

#include "app/LaunchOptions.h"

#include <filesystem>
#include <ostream>
#include <string>

namespace plunge {

// The seconds since 1970 of a `--since TIME`: seconds since 1970 or an ISO-8601 UTC date or
// date-time (2024-05-01, 2024-05-01T12:00:00Z). Throws StartError naming the time and its fault.
long long ParseEventsSince(const std::string& text);

// `plunge events [--since TIME] [--json]`: lists the local analytics log of `dataDir`, oldest
// first, keeping events logged at or after `request.since`. Text: one line per event; --json:
// one JSON object per line. Returns 0, or 1 when the log cannot be read.
int RunEventsCommand(const EventsRequest& request, const std::filesystem::path& dataDir, std::ostream& out,
                     std::ostream& err);

}  // namespace plunge
