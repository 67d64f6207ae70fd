#pragma once

#include "engine/prefs/PreferenceStore.h"

#include <functional>

namespace plunge {

// Another store, with a call once each write to it has returned: the browser copies the data
// directory out to lasting storage then, so a tab killed after a write loses nothing committed.
class WrittenPreferenceStore final : public PreferenceStore {
public:
    // `written` may be empty: the store is then passed through as it is.
    WrittenPreferenceStore(PreferenceStore& store, std::function<void()> written)
        : _store(store), _written(std::move(written)) {}

    std::optional<PrefValue> Get(std::string_view key) const override { return _store.Get(key); }
    void Set(std::string_view key, const PrefValue& value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    std::vector<PrefEntry> Entries() const override { return _store.Entries(); }

private:
    void Written() const {
        if (_written) _written();
    }

    PreferenceStore& _store;
    std::function<void()> _written;
};

}  // namespace plunge
