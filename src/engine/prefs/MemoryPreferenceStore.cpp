/*
 * Keeps preferences in an ordered map. Each change is traced before the map is touched, so
 * deleting an absent key is still recorded.
 */
#include "engine/prefs/MemoryPreferenceStore.h"

#include "engine/prefs/PrefTrace.h"

namespace plunge {

std::optional<PrefValue> MemoryPreferenceStore::Get(std::string_view key) const {
    const auto it = _values.find(key);
    if (it == _values.end()) return std::nullopt;
    return it->second;
}

void MemoryPreferenceStore::Set(std::string_view key, const PrefValue& value) {
    TracePrefSet(_trace, key, value);
    _values.insert_or_assign(std::string(key), value);
}

void MemoryPreferenceStore::DeleteKey(std::string_view key) {
    TracePrefDelete(_trace, key);
    // Found first and erased by iterator: the map's std::less<> lets find take a string_view
    // without building a std::string.
    const auto it = _values.find(key);
    if (it != _values.end()) _values.erase(it);
}

void MemoryPreferenceStore::DeleteAll() {
    TracePrefReset(_trace);
    _values.clear();
}

// Sorted by key, whatever the order of the writes.
std::vector<PrefEntry> MemoryPreferenceStore::Entries() const {
    std::vector<PrefEntry> entries;
    for (const auto& [key, value] : _values) entries.push_back({key, value});
    return entries;
}

}  // namespace plunge
