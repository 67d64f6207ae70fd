#pragma once

#include "core/ReplayDirector.h"
#include "engine/trace/Trace.h"

#include <string>
#include <vector>

namespace plunge {

// No world to show dives in (headless, tests): each call is kept and traced as `replay_call`
// {call, stage}, so scripts and tests can see which button asked for what.
class HeadlessReplayDirector final : public ReplayDirector {
public:
    struct Call {
        std::string name;
        int stage = -1;  // ShowClearingDive's stage; -1 for the others

        bool operator==(const Call& other) const = default;
    };

    explicit HeadlessReplayDirector(Trace& trace) : _trace(trace) {}

    bool HasLastDive() const override { return _hasLastDive; }
    void PlayLastDive() override { Keep("PlayLastDive", -1); }
    void ShowClearingDive(int stage) override { Keep("ShowClearingDive", stage); }
    void ShareLastDive() override { Keep("ShareLastDive", -1); }

    // Every attempt ends on a result, so a headless run has a last dive unless a test says not.
    void SetHasLastDive(bool value) { _hasLastDive = value; }
    const std::vector<Call>& Calls() const { return _calls; }

private:
    void Keep(const char* name, int stage) {
        _calls.push_back({name, stage});
        _trace.Record("replay_call", {{"call", name}, {"stage", stage}});
    }

    Trace& _trace;
    bool _hasLastDive = true;
    std::vector<Call> _calls;
};

}  // namespace plunge
