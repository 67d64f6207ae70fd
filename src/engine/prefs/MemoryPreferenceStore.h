#pragma once

#include "engine/prefs/PreferenceStore.h"

#include <functional>
#include <map>

namespace plunge {

class Trace;

// The store kept in memory, for tests of game code; traces like the real one when given a Trace.
class MemoryPreferenceStore final : public PreferenceStore {
public:
    explicit MemoryPreferenceStore(Trace* trace = nullptr) : _trace(trace) {}

    std::optional<PrefValue> Get(std::string_view key) const override;
    void Set(std::string_view key, const PrefValue& value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    std::vector<PrefEntry> Entries() const override;

private:
    Trace* _trace = nullptr;
    std::map<std::string, PrefValue, std::less<>> _values;
};

}  // namespace plunge
