/*
 * Forwards each write to the wrapped store and then notifies, so a write that throws skips the
 * callback.
 */
#include "engine/prefs/WrittenPreferenceStore.h"

namespace plunge {

void WrittenPreferenceStore::Set(std::string_view key, const PrefValue& value) {
    _store.Set(key, value);
    Written();
}

void WrittenPreferenceStore::DeleteKey(std::string_view key) {
    _store.DeleteKey(key);
    Written();
}

void WrittenPreferenceStore::DeleteAll() {
    _store.DeleteAll();
    Written();
}

}  // namespace plunge
