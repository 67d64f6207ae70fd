#pragma once

#include "app/FrameObserver.h"
#include "app/GameAssets.h"
#include "app/GameSession.h"
#include "app/LaunchOptions.h"
#include "app/RunResult.h"
#include "app/Script.h"
#include "app/TraceWriter.h"

#include <memory>
#include <optional>
#include <ostream>
#include <vector>

namespace plunge {

// Plays a script against the game in frames of exactly 1/60 s, as fast as the CPU allows,
// until the script ends or --max-time of script clock runs out. Nothing in it reads the wall
// clock, so the same script and seed give the same trace byte for byte.
class HeadlessRunner {
public:
    // Checks the deployment settings, the ad mode and the data files, then opens the trace
    // file; throws StartError (or SettingsError) before anything is written.
    HeadlessRunner(const LaunchOptions& options, Script script, std::ostream& err);

    // `observer` hears every frame of the next Run; it must outlive it.
    void Observe(FrameObserver& observer);

    RunResult Run();

private:
    // --dive-out: the run's last dive, or a line saying there was none.
    void WriteDive(const GameSession& session);

    LaunchOptions _options;
    Script _script;
    std::ostream& _err;
    std::optional<GameSession::Inputs> _inputs;
    std::unique_ptr<TraceWriter> _writer;
    std::vector<FrameObserver*> _observers;
};

}  // namespace plunge
