#pragma once

#include <stdexcept>
#include <string>

namespace plunge {

// A replay that cannot be played as it was recorded. The message is one line naming what is
// wrong; the reason lets a caller tell a dive from another version from a damaged one.
class ReplayError : public std::runtime_error {
public:
    enum class Reason {
        Damaged,      // not a replay, cut short, or changed since it was written
        Format,       // a layout this game does not read
        GameVersion,  // recorded by another version of the game: it would play another dive
        Data,         // recorded with other stage data or tuning, or on a stage not in the catalogue
    };

    ReplayError(Reason reason, const std::string& message) : std::runtime_error(message), _reason(reason) {}

    Reason GetReason() const { return _reason; }

private:
    Reason _reason;
};

}  // namespace plunge
