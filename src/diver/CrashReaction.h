#pragma once

namespace plunge {

// The in-game layer's answer to a crash, called by the diver the moment it fails on a solid
// contact. The in-game layer implements it; the diver never names it.
class CrashReaction {
public:
    virtual ~CrashReaction() = default;
    virtual void SmashReaction() = 0;
};

}  // namespace plunge
