#include "app/PrefsCommand.h"

#include "app/GameAssets.h"
#include "app/StartError.h"
#include "core/PrefRules.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/text/ConcatWarning.h"
#include "engine/trace/Trace.h"

#include <charconv>
#include <ostream>

namespace plunge {

const std::string_view PrefsUsage = R"(usage: plunge [--data-dir DIR] [--assets DIR] prefs COMMAND
  list            every key, sorted, one per line: KEY<tab>TYPE<tab>VALUE
  get KEY         the value alone
  set KEY VALUE   a key the game uses takes only what the game takes (currentStage 0 to
                  the stage count, disabledSound and disabledHaptic true or false,
                  isShowCount and rvShowCount 0 up, interstitialInterval 0 to 86400,
                  userKey 1 to 64 printable characters); another existing key keeps its
                  type, a new one is an integer, a boolean (true/false) or else text;
                  prints the line as list does
  delete KEY      removes the key
  reset           removes every key, without asking
TYPE is integer, boolean or text. In what is printed, backslash, tab, newline and carriage
return are written \\, \t, \n and \r. Exit status: 0 done, 1 no such key or the store cannot
be written, 2 wrong usage or a value the game would not take.
)";

namespace {

constexpr int ExitDone = 0;
constexpr int ExitFailed = 1;
constexpr int ExitUsage = 2;

struct Verb {
    std::string_view name;
    size_t operands;
    std::string_view operandNames;
};

constexpr Verb Verbs[] = {
    {"list", 0, ""}, {"get", 1, " KEY"}, {"set", 2, " KEY VALUE"}, {"delete", 1, " KEY"}, {"reset", 0, ""},
};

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
    if (ParseInt(text)) return PrefType::Integer;
    if (ParseBool(text)) return PrefType::Boolean;
    return PrefType::Text;
}

void PrintEntry(std::ostream& out, std::string_view key, const PrefValue& value) {
    out << Escaped(key) << '\t' << TypeName(TypeOf(value)) << '\t' << Escaped(ToText(value)) << '\n';
}

int Usage(std::ostream& err, const std::string& problem) {
    err << "prefs: " << problem << " (see plunge prefs --help)\n";
    return ExitUsage;
}

// A write that could not reach the file was reported by the store; the command says it failed.
int WriteStatus(const SqlitePreferenceStore& store) { return store.HasPendingWrites() ? ExitFailed : ExitDone; }

int Store(SqlitePreferenceStore& store, std::ostream& out, const std::string& key, const PrefValue& value) {
    store.Set(key, value);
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
    int count = 0;
    for (const MapData& map : catalogue.data.maps) count += static_cast<int>(map.stages.size());
    return count;
}

int RunPrefsCommand(const std::vector<std::string>& args, const std::filesystem::path& dataDir,
                    const std::function<int()>& stageCount, std::ostream& out, std::ostream& err) {
    if (args.empty()) return Usage(err, "missing command: list, get, set, delete or reset");
    if (args[0] == "--help" || args[0] == "-h") {
        out << PrefsUsage;
        return ExitDone;
    }
    const Verb* verb = nullptr;
    for (const Verb& candidate : Verbs) {
        if (candidate.name == args[0]) verb = &candidate;
    }
    if (verb == nullptr) return Usage(err, "unknown command '" + Escaped(args[0]) + "': use list, get, set, delete or reset");
    if (args.size() - 1 != verb->operands) {
        return Usage(err, std::string(verb->name) + " takes" + (verb->operands == 0 ? " nothing" : "") +
                              std::string(verb->operandNames) + ", got " + std::to_string(args.size() - 1) +
                              " argument" + (args.size() == 2 ? "" : "s"));
    }

    Trace trace;
    SqlitePreferenceStore store(DataDirectory(dataDir), trace, err);
    if (verb->name == "list") {
        for (const PrefEntry& entry : store.Entries()) PrintEntry(out, entry.key, entry.value);
        return ExitDone;
    }
    if (verb->name == "reset") {
        const size_t count = store.Entries().size();
        store.DeleteAll();
        out << "removed " << count << (count == 1 ? " key\n" : " keys\n");
        return WriteStatus(store);
    }
    const std::string& key = args[1];
    const std::optional<PrefValue> current = store.Get(key);
    if (verb->name == "get") {
        if (!current) return NoKey(err, key);
        out << Escaped(ToText(*current)) << '\n';
        return ExitDone;
    }
    if (verb->name == "delete") {
        if (!current) return NoKey(err, key);
        store.DeleteKey(key);
        return WriteStatus(store);
    }
    const std::string& text = args[2];
    if (const std::optional<PrefType> ruled = PrefRules::TypeFor(key)) {
        const std::optional<int> stages = PrefRules::NeedsStageCount(key) ? std::optional<int>(stageCount()) : std::nullopt;
        const std::optional<PrefValue> value = Parse(text, *ruled);
        const std::string problem = value ? PrefRules::Problem(key, *value, stages) : PrefRules::Refusal(key, text, stages);
        if (!problem.empty()) return Usage(err, problem);
        return Store(store, out, key, *value);
    }
    const PrefType type = current ? TypeOf(*current) : Infer(text);
    const std::optional<PrefValue> value = Parse(text, type);
    if (!value) {
        PLUNGE_CONCAT_WARNING_OFF  // a false positive of GCC 12
        return Usage(err, "'" + Escaped(key) + "' holds " + (type == PrefType::Integer ? "an integer" : "a boolean") +
                              (type == PrefType::Boolean ? " (true or false)" : "") + ", and '" + Escaped(text) +
                              "' is not one");
        PLUNGE_CONCAT_WARNING_ON
    }
    return Store(store, out, key, *value);
}

}  // namespace plunge
