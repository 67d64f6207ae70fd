/*
 * Turns a --since text into seconds and prints the logged events from then on. ParseTime reports a
 * bad time as a text, which ParseEventsSince turns into a StartError; RunEventsCommand takes the
 * time already parsed. Log failures go to `err` with exit code 1, so `out` holds only results.
 */
#include "app/EventsCommand.h"

#include "app/JsonOutput.h"
#include "app/StartError.h"
#include "engine/platform/sqlite/EventLog.h"
#include "engine/platform/sqlite/SqliteError.h"
#include "engine/text/Quoted.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace plunge {
namespace {

constexpr int kUnreadable = 1;
constexpr const char* kTimeForms = "seconds since 1970 or an ISO-8601 UTC time like 2024-05-01T12:00:00Z";

bool AllDigits(std::string_view text) {
    // The lambda takes unsigned char because isdigit is undefined for negative values.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

// A time given to --since, or what is wrong with it.
struct SinceTime {
    long long seconds = 0;
    std::string problem;  // empty when the time is good
};

// `month` counts from 1 and must be checked before the call, as it indexes the table. 2000 and
// 2024 are leap years, 1900 is not.
int DaysIn(int year, int month) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// Seconds since 1970, or YYYY-MM-DD[THH:MM:SS[Z]] in UTC with every field in its range.
SinceTime ParseTime(const std::string& text) {
    // Any 18-digit number fits in a long long, so stoll below cannot overflow.
    constexpr std::size_t kMostDigits = 18;
    constexpr std::string_view kDateShape = "dddd-dd-dd";
    constexpr std::string_view kDateTimeShape = "dddd-dd-ddTdd:dd:dd";
    // Tried before the date forms, so "20240501" means that many seconds, not a day.
    if (AllDigits(text)) {
        if (text.size() > kMostDigits) return {0, "too many digits"};
        return {std::stoll(text), ""};
    }
    const std::string_view body = text.ends_with('Z') ? std::string_view(text).substr(0, text.size() - 1) : text;
    // A 'Z' belongs only to a time: "2024-05-01Z" is held against the longer shape and fails on
    // its length.
    const std::string_view shape = body.size() == kDateShape.size() && !text.ends_with('Z') ? kDateShape : kDateTimeShape;
    // The lengths are compared first, as std::equal would otherwise read past the end of a shorter
    // body.
    const bool fits = body.size() == shape.size() &&
                      std::equal(shape.begin(), shape.end(), body.begin(), [](char want, char got) {
                          return want == 'd' ? std::isdigit(static_cast<unsigned char>(got)) != 0 : want == got;
                      });
    if (!fits) return {0, "not of the form 2024-05-01 or 2024-05-01T12:00:00Z"};
    // The shape check has proved these places to be digits, so stoi cannot throw.
    const auto field = [&](std::size_t at, std::size_t length) { return std::stoi(std::string(body.substr(at, length))); };
    std::tm parts{};
    // Year and month stay as written, for the checks and their messages, until they are shifted
    // below.
    parts.tm_year = field(0, 4);
    parts.tm_mon = field(5, 2);
    parts.tm_mday = field(8, 2);
    if (shape == kDateTimeShape) {
        parts.tm_hour = field(11, 2);
        parts.tm_min = field(14, 2);
        parts.tm_sec = field(17, 2);
    }
    if (parts.tm_mon < 1 || parts.tm_mon > 12) return {0, "month " + std::to_string(parts.tm_mon) + " is not from 1 to 12"};
    // Only after the month check, which keeps DaysIn inside its table.
    const int days = DaysIn(parts.tm_year, parts.tm_mon);
    if (parts.tm_mday < 1 || parts.tm_mday > days)
        return {0, "day " + std::to_string(parts.tm_mday) + " is not from 1 to " + std::to_string(days) + " in that month"};
    if (parts.tm_hour > 23) return {0, "hour " + std::to_string(parts.tm_hour) + " is not from 0 to 23"};
    if (parts.tm_min > 59) return {0, "minute " + std::to_string(parts.tm_min) + " is not from 0 to 59"};
    // A leap second, written as 60, is refused too.
    if (parts.tm_sec > 59) return {0, "second " + std::to_string(parts.tm_sec) + " is not from 0 to 59"};
    // std::tm counts years from 1900 and months from 0: 2024-05 becomes 124 and 4.
    parts.tm_year -= 1900;
    parts.tm_mon -= 1;
    // timegm reads the fields as UTC; mktime would apply the machine's time zone.
    return {static_cast<long long>(timegm(&parts)), ""};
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
    // Pairs in an array rather than an object keep the order and any repeated key.
    for (const auto& [key, value] : event.params) params.push_back({key, value});
    out << JsonOutput::Dump({{"id", event.id},
                             {"name", event.name},
                             {"params", params},
                             {"time", event.time},
                             {"session", event.session},
                             {"loggedAt", IsoTime(event.loggedAt)},
                             {"sent", event.sent}})
        << "\n";
}

}  // namespace

long long ParseEventsSince(const std::string& text) {
    const SinceTime parsed = ParseTime(text);
    if (!parsed.problem.empty()) {
        throw StartError("events: --since " + Quoted(text) + " is not a time: " + parsed.problem + " (" + kTimeForms + ")");
    }
    return parsed.seconds;
}

int RunEventsCommand(const EventsRequest& request, const std::filesystem::path& dataDir, std::ostream& out,
                     std::ostream& err) {
    const std::filesystem::path file = dataDir / EventLog::kFileName;
    std::vector<AnalyticsEvent> events;
    try {
        // No log to open is not an error: the list stays empty and the command returns 0.
        if (std::optional<EventLog> log = EventLog::OpenForReading(file)) events = log->Since(request.since);
    } catch (const SqliteError& error) {
        err << "events: cannot read " << file.string() << ": " << error.what() << "\n";
        return kUnreadable;
    }
    // Printing starts only once the whole read has succeeded, so a failed read leaves no partial
    // list.
    for (const AnalyticsEvent& event : events) {
        if (request.json) {
            PrintJson(event, out);
        } else {
            PrintText(event, out);
        }
    }
    // Not said with --json, where a reader expects nothing but JSON objects.
    if (events.empty() && !request.json) out << "no events logged in " << dataDir.string() << "\n";
    return 0;
}

}  // namespace plunge
