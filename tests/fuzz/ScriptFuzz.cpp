/*
 * Feeds the input to the script parser under the name fuzz.txt and checks both outcomes. A script
 * that is accepted must keep every command's time, finger position and stage in range, and a
 * refusal must be a StartError that begins with the file's name. Any other exception leaves the
 * function uncaught.
 */
#include "FuzzInput.h"

#include "app/LaunchOptions.h"
#include "app/ScriptParser.h"
#include "app/StartError.h"

#include <cmath>

// Any text is either refused with a message naming its line or read into commands whose numbers
// all lie in their ranges.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace plunge;
    // A broken check aborts instead of throwing, so the catch below cannot swallow it.
    try {
        const Script script = ScriptParser::Parse(FuzzText(data, size), "fuzz.txt");
        constexpr long long kLatest = static_cast<long long>(LaunchOptions::kLongestRun) * Script::kFramesPerSecond;
        constexpr float kSide = static_cast<float>(LaunchOptions::kMaximumScreenSide);
        for (const ScriptCommand& command : script.commands) {
            FuzzExpect(command.frames >= 0 && command.frames <= kLatest, "a time inside the longest run");
            FuzzExpect(command.position.x >= 0.0f && command.position.x <= kSide && command.position.y >= 0.0f &&
                           command.position.y <= kSide,
                       "a finger inside the largest screen");
            FuzzExpect(command.stage >= 0, "a stage index that is not negative");
        }
    } catch (const StartError& error) {
        FuzzExpect(std::string_view(error.what()).starts_with("fuzz.txt:"), "a message naming the line");
    }
    return 0;
}
