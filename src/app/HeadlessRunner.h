#pragma once

#include "app/LaunchOptions.h"
#include "app/RunResult.h"
#include "app/Script.h"
#include "app/TraceWriter.h"

#include <memory>

namespace plunge {

// Plays a script against the scene in frames of exactly 1/60 s, as fast as the CPU allows,
// until the script ends or --max-time of script clock runs out. Nothing in it reads the wall
// clock, so the same script and seed give the same trace byte for byte.
class HeadlessRunner {
public:
    // Opens the trace file; throws StartError when it cannot be written.
    HeadlessRunner(const LaunchOptions& options, Script script);

    RunResult Run();

private:
    LaunchOptions _options;
    Script _script;
    std::unique_ptr<TraceWriter> _writer;
};

}  // namespace plunge
