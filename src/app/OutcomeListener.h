#pragma once

#include "app/SolveTrial.h"
#include "engine/trace/Trace.h"

#include <optional>

namespace plunge {

// What an attempt on stage `key` shows in its trace, heard as it is recorded: the solver's
// trials and the replays read their outcome so.
class OutcomeListener {
public:
    explicit OutcomeListener(int key) : _key(key) {}

    void Hear(const TraceEvent& event);

    // The attempt was cleared or failed: nothing after it changes the outcome.
    bool Verdict() const { return _verdict; }
    // After the verdict, the result panel came up.
    bool ResultShown() const { return _resultShown; }
    // The stage's lobby has opened.
    bool Lobby() const { return _lobby; }
    const SolveOutcome& Outcome() const { return _outcome; }
    SolveOutcome Take() { return std::move(_outcome); }

private:
    int _key;
    SolveOutcome _outcome;
    std::optional<double> _launchTime;
    bool _verdict = false;
    long long _verdictFrame = 0;
    bool _resultShown = false;
    bool _lobby = false;
};

}  // namespace plunge
