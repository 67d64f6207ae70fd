#pragma once

#include "engine/prefs/PrefValue.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plunge {

// Writes not yet on disk, laid over what the file holds: a value per key (nullopt: deleted) and
// whether everything before them was wiped.
class PendingWrites {
public:
    using Changes = std::map<std::string, std::optional<PrefValue>, std::less<>>;

    void Set(std::string_view key, const PrefValue& value) { Change(key, value); }
    void Delete(std::string_view key) { Change(key, std::nullopt); }
    void DeleteAll() {
        Recycle();
        _clearsAll = true;
    }
    void Clear() {
        Recycle();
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
    // A change of a key not pending takes a node kept from an earlier write, when there is one:
    // a preference written in play (the stage reached) takes no memory.
    void Change(std::string_view key, std::optional<PrefValue> value) {
        if (const auto it = _changes.find(key); it != _changes.end()) {
            it->second = std::move(value);
            return;
        }
        if (_spare.empty()) {
            _changes.emplace(std::string(key), std::move(value));
            return;
        }
        Changes::node_type node = std::move(_spare.back());
        _spare.pop_back();
        node.key().assign(key);
        node.mapped() = std::move(value);
        _changes.insert(std::move(node));
    }
    void Recycle() {
        while (!_changes.empty()) _spare.push_back(_changes.extract(_changes.begin()));
    }

    Changes _changes;
    std::vector<Changes::node_type> _spare;
    bool _clearsAll = false;
};

}  // namespace plunge
