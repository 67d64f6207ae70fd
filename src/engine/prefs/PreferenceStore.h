#pragma once

#include "engine/prefs/PrefValue.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plunge {

// Typed values by case-sensitive key; any text is a key. A typed get of a missing key, or of a
// key that holds another type, gives 0, "" or false. Every write goes to the trace as `pref`
// {key, value} with the value as typed JSON (null for a delete; {reset: true} for DeleteAll).
// A new backend (a phone's own preferences) implements the five virtual operations; a write must
// be visible to the next read at once and durable as soon as the device allows.
class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    virtual std::optional<PrefValue> Get(std::string_view key) const = 0;
    virtual void Set(std::string_view key, const PrefValue& value) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    /// Every key with its value, sorted by key.
    virtual std::vector<PrefEntry> Entries() const = 0;

    bool HasKey(std::string_view key) const { return Get(key).has_value(); }
    int GetInt(std::string_view key) const;
    std::string GetString(std::string_view key) const;
    bool GetBool(std::string_view key) const;
    void SetInt(std::string_view key, int value) { Set(key, PrefValue(value)); }
    void SetString(std::string_view key, std::string value) { Set(key, PrefValue(std::move(value))); }
    void SetBool(std::string_view key, bool value) { Set(key, PrefValue(value)); }
};

}  // namespace plunge
