#pragma once

#include "app/Replay.h"
#include "engine/reactive/Subscription.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

namespace plunge {

class AttemptReset;
class GameManager;
class PreferenceStore;
class World;
struct Finger;

// What a dive scored as its verdict came.
struct DiveScore {
    bool clear = false;
    int accuracy = 0;
    int center = 0;
};

// Records each attempt of one World as a Replay, from the press in the stage's lobby that starts
// it to its verdict, as the game received the fingers, with the seed AttemptReset gave it.
// Frames count the frames the game played: while the application is paused none passes. An
// attempt left by the in-game retry or the designer's stage control is dropped.
class ReplayRecorder {
public:
    using Finished = std::function<void(const Replay&, const DiveScore&)>;
    // Room for the fingers of any attempt a person plays; more only grows the list.
    static constexpr std::size_t kFingersReserved = 64;

    // Make it before `world` boots, so it hears each finger before the game acts on it.
    ReplayRecorder(World& world, std::uint64_t dataHash, const AttemptReset& reset);
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // After the boot: follows the game's flow; the play options are read from `prefs` at each press.
    void Bind(GameManager& game, const PreferenceStore& prefs);
    // Called with each dive as its verdict comes.
    void OnFinished(Finished finished) { _finished = std::move(finished); }

    // The last attempt that came to a verdict; null before the first.
    const Replay* LastDive() const { return _hasLastDive ? &_lastDive : nullptr; }

private:
    void Hear(ReplayFinger::Kind kind, const Finger& finger);
    void OnGameState(int state);
    void OnSubState(int state);
    long long PlayedFrames() const;

    World& _world;
    std::uint64_t _dataHash;
    const AttemptReset& _reset;
    GameManager* _game = nullptr;
    const PreferenceStore* _prefs = nullptr;
    Subscription _subscriptions[5];
    // The finger heard last and the played frame it came in.
    std::optional<ReplayFinger> _lastHeard;
    long long _lastHeardFrame = -1;
    // Both keep their room between attempts, so that recording allocates nothing in play.
    Replay _current;
    bool _recording = false;
    long long _pressFrame = 0;
    Replay _lastDive;
    bool _hasLastDive = false;
    Finished _finished;
};

}  // namespace plunge
