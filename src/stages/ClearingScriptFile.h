#pragma once

#include "stages/ClearingScripts.h"
#include "stages/StageData.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace plunge {

// Reads, checks and writes assets/clears.json, the clearing scripts `plunge solve --write-assets`
// found, so that nothing is solved while playing:
//   stages[]: key (a stage of stages.json, each at most once),
//     timings {crouch, roll_start, roll} (frames), power (the launch power of that crouch, 0..1),
//     fixed_phase (scaled ticks toward the next fixed step at the press, 0..23),
//     windows {crouch, dive}, each {low, high (frames, holding its timing), low_open, high_open
//       (that end still cleared as far as the solver looked)}.
// The file is optional: without it no stage has a script. Every problem is listed, one line
// each, naming the file, the field path and what is expected.
class ClearingScriptFile {
public:
    static constexpr const char* kFileName = "clears.json";
    // No timing of an attempt comes near a minute.
    static constexpr int kMaxFrames = 3600;

    struct Result {
        ClearingScripts scripts;
        std::vector<std::string> errors;  // none when the file is usable
        bool Ok() const { return errors.empty(); }
    };

    // Reads `assetsDir`/clears.json, named so in the errors; no file is no scripts.
    static Result Load(const std::filesystem::path& assetsDir);
    // Checks `text` as the file `fileName`.
    static Result Parse(std::string_view text, const std::string& fileName = kFileName);
    // Adds an error to `result` for every script whose key names no stage of `catalogue`.
    static void RequireStages(Result& result, const StageCatalogueData& catalogue, const std::string& fileName,
                              const std::string& stagesFileName);
    // The file's text for `scripts`, one stage a line, in key order.
    static std::string Text(const ClearingScripts& scripts);
};

}  // namespace plunge
