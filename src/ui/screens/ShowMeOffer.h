#pragma once

#include <vector>

namespace plunge {

// When the lobby offers "Show me": once the third attempt in a row on one stage has failed, at
// most once per stage in a run; a success or another stage starts the count again. Once the
// player has pressed it on a stage it is offered there in every later lobby of the run: they
// asked for it, and may ask again.
class ShowMeOffer {
public:
    static constexpr int kFailsBeforeOffer = 3;

    // An attempt on `stage` ended, cleared or not.
    void AttemptEnded(int stage, bool success);
    // The lobby opens on `stage`; whether it offers "Show me". `mayOffer` is false where it never
    // may (the tutorial, a stage without a clearing script), and then nothing is spent.
    bool LobbyOpened(int stage, bool mayOffer);
    // The player pressed "Show me" on `stage`.
    void Asked(int stage);
    bool WasAsked(int stage) const;

private:
    int _stage = -1;
    int _fails = 0;
    bool _open = false;  // offered in the lobby now open, until an attempt starts
    std::vector<int> _offered;
    std::vector<int> _asked;
};

}  // namespace plunge
