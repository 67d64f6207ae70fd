#pragma once

#include "engine/prefs/PrefValue.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace plunge {

// Writes not yet on disk, laid over what the file holds: a value per key (nullopt: deleted) and
// whether everything before them was wiped.
class PendingWrites {
public:
    using Changes = std::map<std::string, std::optional<PrefValue>, std::less<>>;

    void Set(std::string_view key, const PrefValue& value) { _changes.insert_or_assign(std::string(key), value); }
    void Delete(std::string_view key) { _changes.insert_or_assign(std::string(key), std::nullopt); }
    void DeleteAll() {
        _changes.clear();
        _clearsAll = true;
    }
    void Clear() {
        _changes.clear();
        _clearsAll = false;
    }

    bool Empty() const { return _changes.empty() && !_clearsAll; }
    bool ClearsAll() const { return _clearsAll; }
    const Changes& All() const { return _changes; }
    /// Null when the key has no pending change; else the pending value (nullopt: deleted).
    const std::optional<PrefValue>* Find(std::string_view key) const {
        const auto it = _changes.find(key);
        return it == _changes.end() ? nullptr : &it->second;
    }

private:
    Changes _changes;
    bool _clearsAll = false;
};

}  // namespace plunge
