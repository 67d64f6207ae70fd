/*
 * Builds the typed getters on the virtual Get, so a backend supplies one untyped lookup.
 */
#include "engine/prefs/PreferenceStore.h"

namespace plunge {
namespace {

template <typename T>
T GetAs(const PreferenceStore& store, std::string_view key) {
    const std::optional<PrefValue> value = store.Get(key);
    if (!value) return T{};
    // Matches the exact alternative without converting: a stored true read through GetInt gives 0,
    // not 1.
    const T* typed = std::get_if<T>(&*value);
    return typed != nullptr ? *typed : T{};
}

}  // namespace

int PreferenceStore::GetInt(std::string_view key) const { return GetAs<int>(*this, key); }

std::string PreferenceStore::GetString(std::string_view key) const { return GetAs<std::string>(*this, key); }

bool PreferenceStore::GetBool(std::string_view key) const { return GetAs<bool>(*this, key); }

}  // namespace plunge
