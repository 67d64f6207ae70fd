#pragma once

namespace plunge {

// The in-game layer's badges for an attempt's flips and entry, called by the stage at the
// moment it counts or judges them. The in-game layer implements it; the stage never names it.
class EntryReactions {
public:
    virtual ~EntryReactions() = default;
    // After every counted flip, with the attempt's flip count (1 or more).
    virtual void FlipReaction(int score) = 0;
    virtual void AccuracyReaction(int score) = 0;
    virtual void CenterReaction(int score) = 0;
    virtual void AmazingReaction() = 0;
};

}  // namespace plunge
