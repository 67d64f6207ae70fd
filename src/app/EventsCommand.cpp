#include "app/EventsCommand.h"

#include "engine/analytics/EventLog.h"
#include "engine/platform/SqliteError.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>
#include <optional>

namespace plunge {
namespace {

constexpr int kBadFlag = 2;
constexpr int kUnreadable = 1;
constexpr const char* kTimeForms = "seconds since 1970 or an ISO-8601 UTC time like 2024-05-01T12:00:00Z";

bool AllDigits(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

std::optional<long long> ParseTime(const std::string& text) {
    if (AllDigits(text)) return text.size() <= 18 ? std::optional<long long>(std::stoll(text)) : std::nullopt;
    std::tm parts{};
    int used = 0;
    const bool dateTime = std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &parts.tm_year, &parts.tm_mon,
                                      &parts.tm_mday, &parts.tm_hour, &parts.tm_min, &parts.tm_sec, &used) == 6;
    if (!dateTime) {
        parts = {};
        used = 0;
        if (std::sscanf(text.c_str(), "%4d-%2d-%2d%n", &parts.tm_year, &parts.tm_mon, &parts.tm_mday, &used) != 3)
            return std::nullopt;
    }
    const std::string rest = text.substr(static_cast<std::size_t>(used));
    if (!(rest.empty() || (dateTime && rest == "Z"))) return std::nullopt;
    const std::tm asGiven = parts;
    parts.tm_year -= 1900;
    parts.tm_mon -= 1;
    const std::time_t seconds = timegm(&parts);
    // timegm normalises 2024-02-30 to March: such a date is refused.
    if (parts.tm_mday != asGiven.tm_mday || parts.tm_hour != asGiven.tm_hour || parts.tm_min != asGiven.tm_min ||
        parts.tm_sec != asGiven.tm_sec)
        return std::nullopt;
    return static_cast<long long>(seconds);
}

std::string IsoTime(long long seconds) {
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm parts{};
    gmtime_r(&time, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

void PrintText(const AnalyticsEvent& event, std::ostream& out) {
    out << IsoTime(event.loggedAt) << "  " << event.name;
    for (const auto& [key, value] : event.params) out << "  " << key << "=" << value;
    char time[32];
    std::snprintf(time, sizeof time, "%.3f", event.time);
    out << "  (t=" << time << " s, session " << event.session << ", " << (event.sent ? "sent" : "not sent") << ")\n";
}

void PrintJson(const AnalyticsEvent& event, std::ostream& out) {
    nlohmann::ordered_json params = nlohmann::ordered_json::array();
    for (const auto& [key, value] : event.params) params.push_back({key, value});
    out << nlohmann::ordered_json{{"id", event.id},
                                  {"name", event.name},
                                  {"params", params},
                                  {"time", event.time},
                                  {"session", event.session},
                                  {"loggedAt", IsoTime(event.loggedAt)},
                                  {"sent", event.sent}}
               .dump()
        << "\n";
}

}  // namespace

int RunEventsCommand(const std::vector<std::string>& args, const std::filesystem::path& dataDir, std::ostream& out,
                     std::ostream& err) {
    bool json = false;
    long long since = 0;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--json") {
            json = true;
        } else if (arg == "--since" || arg.starts_with("--since=")) {
            const bool attached = arg != "--since";  // --since=TIME
            if (!attached && i + 1 == args.size()) {
                err << "events: --since needs a time (" << kTimeForms << ")\n";
                return kBadFlag;
            }
            const std::string value = attached ? arg.substr(std::string("--since=").size()) : args[++i];
            const std::optional<long long> parsed = ParseTime(value);
            if (!parsed) {
                err << "events: --since '" << value << "' is not a time (" << kTimeForms << ")\n";
                return kBadFlag;
            }
            since = *parsed;
        } else {
            err << "events: unknown option '" << arg << "' (expected --since TIME or --json)\n";
            return kBadFlag;
        }
    }

    const std::filesystem::path file = dataDir / EventLog::kFileName;
    std::vector<AnalyticsEvent> events;
    try {
        if (std::optional<EventLog> log = EventLog::OpenForReading(file)) events = log->Since(since);
    } catch (const SqliteError& error) {
        err << "events: cannot read " << file.string() << ": " << error.what() << "\n";
        return kUnreadable;
    }
    for (const AnalyticsEvent& event : events) {
        if (json) {
            PrintJson(event, out);
        } else {
            PrintText(event, out);
        }
    }
    if (events.empty() && !json) out << "no events logged in " << dataDir.string() << "\n";
    return 0;
}

}  // namespace plunge
