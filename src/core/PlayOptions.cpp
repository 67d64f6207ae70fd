/*
 * Fills five reactive settings from the preference store and writes later changes back. Both
 * constructors end in Load, which binds each property to its key: a stored value that passes
 * PrefRules replaces the default, then a subscription carries changes to the store.
 */
#include "core/PlayOptions.h"

#include "core/PrefRules.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/trace/Trace.h"
#include "engine/world/World.h"

#include <optional>

namespace plunge {
namespace {

constexpr std::string_view kTapMode = "tapMode";
constexpr std::string_view kSlowSpeed = "slowSpeed";
constexpr std::string_view kReducedMotion = "reducedMotion";
constexpr std::string_view kGhostHidden = "ghostHidden";
constexpr std::string_view kHapticStrength = "hapticStrength";

Trace* TraceOf(Resolver& resolver) {
    World* world = resolver.TryResolve<World>();
    return world != nullptr ? &world->GetTrace() : nullptr;
}

// The stored value when the game takes it; else nullopt, reported once.
template <typename T>
std::optional<T> Stored(const PreferenceStore& store, std::string_view key, Trace* trace) {
    const std::optional<PrefValue> value = store.Get(key);
    if (!value) return std::nullopt;
    // No stage count is passed, since none of the keys bound here is the stage index.
    const std::string problem = PrefRules::Problem(key, *value, std::nullopt);
    if (!problem.empty()) {
        if (trace != nullptr) trace->Log("prefs: stored " + problem + "; playing with the default");
        return std::nullopt;
    }
    // std::get throws on another type. The check above rules that out as long as the rule for a
    // key agrees with T: bool for the switches, int for hapticStrength.
    return std::get<T>(*value);
}

}  // namespace

PlayOptions::PlayOptions(Resolver& resolver) : _store(&resolver.Resolve<PreferenceStore>()) { Load(TraceOf(resolver)); }

PlayOptions::PlayOptions(PreferenceStore& store, Trace* trace) : _store(&store) { Load(trace); }

const std::vector<std::string_view>& PlayOptions::Keys() {
    static const std::vector<std::string_view> keys = {kTapMode, kSlowSpeed, kReducedMotion, kHapticStrength, kGhostHidden};
    return keys;
}

void PlayOptions::Load(Trace* trace) {
    Bind(tapMode, kTapMode, trace);
    Bind(slowSpeed, kSlowSpeed, trace);
    Bind(reducedMotion, kReducedMotion, trace);
    Bind(ghostHidden, kGhostHidden, trace);
    Bind(hapticStrength, kHapticStrength, trace);
}

// Nothing is written at load: only the player's changes reach the store.
template <typename T>
void PlayOptions::Bind(ReactiveProperty<T>& property, std::string_view key, Trace* trace) {
    if (const std::optional<T> stored = Stored<T>(*_store, key, trace)) property.SetValue(*stored);
    // Skip drops the value delivered on subscribing, so the order matters: set first, then
    // subscribe. The callback holds `this`, so the object must stay at its address while _stored
    // keeps the subscription.
    _stored.push_back(Skip(property, 1).Subscribe([this, key](const T& value) { _store->Set(key, PrefValue(value)); }));
}

}  // namespace plunge
