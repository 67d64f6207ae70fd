#pragma once

#include "engine/reactive/ReactiveProperty.h"
#include "engine/reactive/Subscription.h"
#include "engine/scene/Resolver.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace plunge {

class PreferenceStore;
class Trace;

// The player's ways to play, each off by default: tapMode (a tap holds, the next lets go),
// slowSpeed (the game runs at SlowSpeedFactor), reducedMotion (no camera shake, no screen
// flashes), ghostHidden (no ghost beside the diver) and hapticStrength (0 to 100 % of every
// rumble). Loaded from the store at construction and stored on every change; a stored value the
// game would not take reads as its default and is named in a trace `log`.
class PlayOptions {
public:
    static constexpr float kSlowSpeedFactor = 0.75f;
    static constexpr int kFullHaptics = 100;

    ReactiveProperty<bool> tapMode{false};
    ReactiveProperty<bool> slowSpeed{false};
    ReactiveProperty<bool> reducedMotion{false};
    ReactiveProperty<bool> ghostHidden{false};
    ReactiveProperty<int> hapticStrength{kFullHaptics};

    explicit PlayOptions(Resolver& resolver);
    // `trace` may be null: bad stored values are then not reported.
    explicit PlayOptions(PreferenceStore& store, Trace* trace = nullptr);
    PlayOptions(const PlayOptions&) = delete;
    PlayOptions& operator=(const PlayOptions&) = delete;

    // The factor the engine puts on top of the game's own time scale: 1 or kSlowSpeedFactor.
    float SpeedFactor() const { return slowSpeed.Value() ? kSlowSpeedFactor : 1.0f; }
    // hapticStrength as 0..1.
    float HapticScale() const { return static_cast<float>(std::clamp(hapticStrength.Value(), 0, kFullHaptics)) / kFullHaptics; }

    // The stored keys, in the order the settings panel lists them.
    static const std::vector<std::string_view>& Keys();

private:
    void Load(Trace* trace);
    template <typename T>
    void Bind(ReactiveProperty<T>& property, std::string_view key, Trace* trace);

    PreferenceStore* _store = nullptr;
    std::vector<Subscription> _stored;
};

}  // namespace plunge
