/*
 * Converts clearing scripts from JSON text to checked values and back. Reading does not stop at
 * the first problem: the nodes add to one error list, and comparing its count before and after a
 * step tells whether that step went well. A stage with a problem is left out while the others are
 * kept, so a result can hold scripts and errors together and Ok() has to be asked. RequireStages
 * is a later pass, as it needs the stage catalogue. Text writes the same field names the readers
 * expect, so the two must change together.
 */
#include "stages/ClearingScriptFile.h"

#include "core/JsonFields.h"
#include "engine/time/Time.h"
#include "stages/StageCatalogueFile.h"

#include <algorithm>
#include <charconv>
#include <system_error>

namespace plunge {

namespace {

constexpr JsonFields::Range kPower{0.0, 1.0};

// `timingRead`: the timing it must hold read without a problem, so it can be checked against.
ClearingWindow ReadWindow(const JsonFields& windows, std::string_view key, int timing, std::string_view timingName,
                          bool timingRead) {
    const JsonFields node = windows.Object(key);
    // Counted from here, so an error elsewhere in the file does not suppress this window's own
    // check.
    const std::size_t before = node.ErrorCount();
    ClearingWindow window{node.Int("low", 0, ClearingScriptFile::kMaxFrames), node.Int("high", 0, ClearingScriptFile::kMaxFrames),
                          node.Bool("low_open"), node.Bool("high_open")};
    node.RefuseUnknown();
    // Skipped when a number involved was misread, which would only add a misleading second error.
    // Both ends are included: 10..14 accepts a timing of 14 and refuses 15. An inverted window
    // such as 14..10 holds nothing, so it is refused here as well.
    if (timingRead && node.ErrorCount() == before && !window.Holds(timing)) {
        node.Fail("high", "low <= timings." + std::string(timingName) + " (" + std::to_string(timing) + ") <= high");
    }
    return window;
}

ClearingScript ReadScript(const JsonFields& node) {
    ClearingScript script;
    script.key = node.Int("key", 0, StageCatalogueFile::kMaxStages - 1);
    // Timings are read before the windows, because each window is checked against one of them.
    const JsonFields timings = node.Object("timings");
    const std::size_t before = timings.ErrorCount();
    script.timings.crouch = timings.Int("crouch", 0, ClearingScriptFile::kMaxFrames);
    script.timings.rollStart = timings.Int("roll_start", 0, ClearingScriptFile::kMaxFrames);
    script.timings.roll = timings.Int("roll", 0, ClearingScriptFile::kMaxFrames);
    timings.RefuseUnknown();
    // Taken after the unknown-field check, so a stray field among the timings also holds back the
    // window checks.
    const bool timingsRead = timings.ErrorCount() == before;
    script.power = node.Float("power", kPower);
    // A whole step of ticks would already be phase 0 of the next step, hence the limit of one
    // less.
    script.fixedPhase = node.Int("fixed_phase", 0, static_cast<int>(Time::kFixedDeltaTicks) - 1);
    const JsonFields windows = node.Object("windows");
    script.crouch = ReadWindow(windows, "crouch", script.timings.crouch, "crouch", timingsRead);
    script.dive = ReadWindow(windows, "dive", script.timings.roll, "roll", timingsRead);
    windows.RefuseUnknown();
    node.RefuseUnknown();
    return script;
}

// The shortest text that reads back to the same float.
std::string FloatText(float value) {
    char buffer[32];
    // The shortest form of a float fits well within 32 characters. No terminator is written, so
    // the string is cut at the returned end pointer.
    const std::to_chars_result written = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, written.ptr);
}

std::string WindowText(const ClearingWindow& window) {
    // std::to_string would turn a bool into 0 or 1, which JSON does not read as a boolean.
    const auto flag = [](bool value) { return value ? std::string("true") : std::string("false"); };
    return "{\"low\": " + std::to_string(window.low) + ", \"high\": " + std::to_string(window.high) +
           ", \"low_open\": " + flag(window.lowOpen) + ", \"high_open\": " + flag(window.highOpen) + "}";
}

}  // namespace

ClearingScriptFile::Result ClearingScriptFile::Load(const std::filesystem::path& assetsDir) {
    Result result;
    std::error_code error;
    // This overload does not throw; if the check itself fails it returns false, which counts as no
    // file.
    if (!std::filesystem::exists(assetsDir / kFileName, error)) return result;
    const std::optional<std::string> text = JsonFields::ReadFile(assetsDir, kFileName, result.errors);
    return text ? Parse(*text, (assetsDir / kFileName).string()) : result;
}

ClearingScriptFile::Result ClearingScriptFile::Parse(std::string_view text, const std::string& fileName) {
    Result result;
    const std::optional<nlohmann::json> root = JsonFields::ParseText(text, fileName, result.errors);
    if (!root) return result;
    const JsonFields file(fileName, *root, result.errors);
    const JsonFields stages = file.Array("stages", StageCatalogueFile::kMaxStages);
    std::vector<ClearingScript> scripts;
    for (std::size_t i = 0; i < stages.Size(); ++i) {
        const JsonFields node = stages.At(i);
        const std::size_t before = node.ErrorCount();
        ClearingScript script = ReadScript(node);
        // Drops only this stage and goes on, so one run lists the problems of all stages.
        if (node.ErrorCount() != before) continue;
        // Compares with accepted scripts only: if the first entry for key 5 was refused, a second
        // one for key 5 is not called a repeat. Between two good ones, the earlier stays.
        const bool repeated = std::any_of(scripts.begin(), scripts.end(), [&](const ClearingScript& s) { return s.key == script.key; });
        if (repeated) {
            node.Fail("key", "a stage without a script earlier in the list (" + std::to_string(script.key) + " has one)");
            continue;
        }
        scripts.push_back(script);
    }
    file.RefuseUnknown();
    result.scripts = ClearingScripts(std::move(scripts));
    return result;
}

void ClearingScriptFile::RequireStages(Result& result, const StageCatalogueData& catalogue, const std::string& fileName,
                                       const std::string& stagesFileName) {
    // The scripts stay in the result; only the added errors turn Ok() false.
    const std::vector<ClearingScript>& scripts = result.scripts.All();
    for (std::size_t i = 0; i < scripts.size(); ++i) {
        if (catalogue.Find(scripts[i].key) != nullptr) continue;
        result.errors.push_back(fileName + ": script of stage " + std::to_string(scripts[i].key) + ": expected the key of a stage of " +
                                stagesFileName + ", which has none keyed so (solve again with plunge solve --write-assets)");
    }
}

std::string ClearingScriptFile::Text(const ClearingScripts& scripts) {
    // Sorts a copy, so the caller's order is untouched and the same scripts give the same text
    // whatever order they came in.
    std::vector<ClearingScript> sorted = scripts.All();
    std::sort(sorted.begin(), sorted.end(), [](const ClearingScript& a, const ClearingScript& b) { return a.key < b.key; });
    std::string text = "{\n  \"stages\": [";
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        const ClearingScript& s = sorted[i];
        // The separator goes before each entry, as JSON allows no comma after the last.
        text += i == 0 ? "\n" : ",\n";
        text += "    {\"key\": " + std::to_string(s.key) + ", \"timings\": {\"crouch\": " + std::to_string(s.timings.crouch) +
                ", \"roll_start\": " + std::to_string(s.timings.rollStart) + ", \"roll\": " + std::to_string(s.timings.roll) +
                "}, \"power\": " + FloatText(s.power) + ", \"fixed_phase\": " + std::to_string(s.fixedPhase) +
                ", \"windows\": {\"crouch\": " + WindowText(s.crouch) +
                ", \"dive\": " + WindowText(s.dive) + "}}";
    }
    // With no scripts the bracket closes on its own line, giving "stages": [].
    text += sorted.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return text;
}

}  // namespace plunge
