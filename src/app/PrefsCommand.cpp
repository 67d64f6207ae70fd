/*
 * Reads or changes the stored preferences, one verb per call. RunPrefsCommand opens the store and
 * deals with list, reset, get and delete in turn; whatever verb is left is treated as a set. A set
 * takes its type from the rule for the key, else from the value already stored, else from the look
 * of the text, and the text must parse as that type before anything is written. The writing verbs
 * judge success by whether the store still has writes pending.
 */
#include "app/PrefsCommand.h"

#include "app/GameAssets.h"
#include "app/JsonOutput.h"
#include "app/StartError.h"
#include "core/PrefRules.h"
#include "engine/platform/sqlite/SqlitePreferenceStore.h"
#include "engine/trace/Trace.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <ostream>

namespace plunge {

namespace {

constexpr int ExitDone = 0;
constexpr int ExitFailed = 1;
constexpr int ExitUsage = 2;

// Keeps an entry on one line with its tabs as separators only. The backslash is doubled so that a
// stored backslash followed by t does not look like an escaped tab.
std::string Escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    return out;
}

std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end is checked as well: "12x"
    // is refused. So are "+5" and " 5", which from_chars does not accept, and numbers too large
    // for an int. "-5" is taken.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::optional<bool> ParseBool(std::string_view text) {
    if (text == "true") return true;
    if (text == "false") return false;
    return std::nullopt;
}

std::optional<PrefValue> Parse(std::string_view text, PrefType type) {
    switch (type) {
    case PrefType::Integer:
        if (auto i = ParseInt(text)) return PrefValue(*i);
        return std::nullopt;
    case PrefType::Boolean:
        if (auto b = ParseBool(text)) return PrefValue(*b);
        return std::nullopt;
    case PrefType::Text: return PrefValue(std::string(text));
    }
    return std::nullopt;
}

PrefType Infer(std::string_view text) {
    // Integer is tried first, so "1" becomes the number 1 and not true, and "007" is stored as 7.
    if (ParseInt(text)) return PrefType::Integer;
    if (ParseBool(text)) return PrefType::Boolean;
    return PrefType::Text;
}

void PrintEntry(std::ostream& out, std::string_view key, const PrefValue& value) {
    out << Escaped(key) << '\t' << TypeName(TypeOf(value)) << '\t' << Escaped(ToText(value)) << '\n';
}

int Usage(std::ostream& err, const std::string& problem) {
    err << "prefs: " << problem << " (see plunge prefs set --help)\n";
    return ExitUsage;
}

nlohmann::ordered_json JsonValue(const PrefValue& value) {
    // The type held decides the JSON type: the integer 5 is written as 5, the text 5 as "5".
    return std::visit([](const auto& held) { return nlohmann::ordered_json(held); }, value);
}

void PrintJson(const std::vector<PrefEntry>& entries, std::ostream& out) {
    nlohmann::ordered_json prefs = nlohmann::ordered_json::object();
    // ordered_json keeps insertion order, so new keys appear in the order the store lists them.
    for (const PrefEntry& entry : entries) prefs[entry.key] = JsonValue(entry.value);
    // A key or a text may hold bytes that are not UTF-8: they show as U+FFFD.
    out << JsonOutput::Dump({{"prefs", prefs}}) << '\n';
}

// A write that could not reach the file was reported by the store; the command says it failed.
int WriteStatus(const SqlitePreferenceStore& store) { return store.HasPendingWrites() ? ExitFailed : ExitDone; }

int Store(SqlitePreferenceStore& store, std::ostream& out, const std::string& key, const PrefValue& value) {
    store.Set(key, value);
    // The entry is printed only once the write has gone through, so a printed line means a stored
    // value.
    if (store.HasPendingWrites()) return ExitFailed;
    PrintEntry(out, key, value);
    return ExitDone;
}

int NoKey(std::ostream& err, std::string_view key) {
    err << "prefs: no key '" << Escaped(key) << "'\n";
    return ExitFailed;
}

}  // namespace

int CatalogueStageCount(const std::optional<std::filesystem::path>& assetsDir) {
    const StageCatalogueFile::Result catalogue = StageCatalogueFile::Load(GameAssets::Locate(assetsDir));
    if (!catalogue.Ok()) throw StartError(catalogue.errors);
    // Adds up the stages of all maps: two maps with 10 and 12 stages give 22.
    int count = 0;
    for (const MapData& map : catalogue.data.maps) count += static_cast<int>(map.stages.size());
    return count;
}

int RunPrefsCommand(const PrefsRequest& request, const std::filesystem::path& dataDir,
                    const std::function<int()>& stageCount, std::ostream& out, std::ostream& err) {
    Trace trace;
    SqlitePreferenceStore store(DataDirectory(dataDir), trace, err);
    if (request.verb == "list") {
        if (request.json) {
            PrintJson(store.Entries(), out);
            return ExitDone;
        }
        for (const PrefEntry& entry : store.Entries()) PrintEntry(out, entry.key, entry.value);
        return ExitDone;
    }
    if (request.verb == "reset") {
        // Counted before the deletion, because afterwards there would be nothing left to count.
        const size_t count = store.Entries().size();
        store.DeleteAll();
        out << "removed " << count << (count == 1 ? " key\n" : " keys\n");
        return WriteStatus(store);
    }
    const std::string& key = request.key;
    const std::optional<PrefValue> current = store.Get(key);
    if (request.verb == "get") {
        if (!current) return NoKey(err, key);
        out << Escaped(ToText(*current)) << '\n';
        return ExitDone;
    }
    if (request.verb == "delete") {
        if (!current) return NoKey(err, key);
        store.DeleteKey(key);
        return WriteStatus(store);
    }
    const std::string& text = request.value;
    // The rule's type wins even over the type of a value already stored under the key.
    if (const std::optional<PrefType> ruled = PrefRules::TypeFor(key)) {
        // The callable may load the catalogue and throw StartError, so it is called only for a key
        // whose rule needs the count.
        const std::optional<int> stages = PrefRules::NeedsStageCount(key) ? std::optional<int>(stageCount()) : std::nullopt;
        const std::optional<PrefValue> value = Parse(text, *ruled);
        // Text that does not parse gets its message from Refusal, a parsed value is judged by
        // Problem. Refusal has to return a non-empty message, since the dereference of value below
        // depends on it.
        const std::string problem = value ? PrefRules::Problem(key, *value, stages) : PrefRules::Refusal(key, text, stages);
        if (!problem.empty()) return Usage(err, problem);
        return Store(store, out, key, *value);
    }
    // A stored key keeps its type: one that holds an integer refuses "abc", while a new key given
    // "abc" becomes text. Deleting the key first lets the type be inferred afresh.
    const PrefType type = current ? TypeOf(*current) : Infer(text);
    const std::optional<PrefValue> value = Parse(text, type);
    if (!value) {
        // Text takes anything: only an integer or a boolean refuses. Built by appending: GCC 12
        // warns of an impossible overflow in `"literal" + std::string`, inlined here.
        std::string problem = "'";
        problem += Escaped(key);
        problem += type == PrefType::Integer ? "' holds an integer" : "' holds a boolean (true or false)";
        problem += ", and '";
        problem += Escaped(text);
        problem += "' is not one";
        return Usage(err, problem);
    }
    return Store(store, out, key, *value);
}

}  // namespace plunge
