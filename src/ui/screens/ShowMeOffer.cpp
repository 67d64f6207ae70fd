/*
 * Turns a run of failures on one stage into an offer that ends with the next attempt, unless Asked
 * has recorded the stage.
 */
#include "ui/screens/ShowMeOffer.h"

#include <algorithm>

namespace plunge {

namespace {

bool Holds(const std::vector<int>& stages, int stage) { return std::find(stages.begin(), stages.end(), stage) != stages.end(); }

}  // namespace

void ShowMeOffer::AttemptEnded(int stage, bool success) {
    _open = false;
    if (stage != _stage) {
        _stage = stage;
        _fails = 0;
    }
    _fails = success ? 0 : _fails + 1;
}

bool ShowMeOffer::LobbyOpened(int stage, bool mayOffer) {
    if (stage != _stage) {
        _stage = stage;
        _fails = 0;
        _open = false;
    }
    if (!mayOffer) return false;
    // While _open holds, reopening the lobby on this stage repeats the offer; otherwise the entry
    // in _offered would refuse it below.
    if (_open || WasAsked(stage)) return true;
    if (_fails < kFailsBeforeOffer || Holds(_offered, stage)) return false;
    _offered.push_back(stage);
    _open = true;
    return true;
}

void ShowMeOffer::Asked(int stage) {
    if (!WasAsked(stage)) _asked.push_back(stage);
}

bool ShowMeOffer::WasAsked(int stage) const { return Holds(_asked, stage); }

}  // namespace plunge
