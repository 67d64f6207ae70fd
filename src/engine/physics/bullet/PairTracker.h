#pragma once

#include "engine/physics/bullet/PairEntry.h"

#include <algorithm>
#include <vector>

namespace plunge {

// The collider pairs touching at the last step, and this step's as they are found; Finish
// tells which began and which ended. Keeps its storage between steps.
class PairTracker {
public:
    void Reserve(std::size_t pairs) {
        _current.reserve(pairs);
        _previous.reserve(pairs);
    }
    void Add(const PairEntry& entry) {
        _current.push_back(entry);
        _current.back().order = static_cast<std::uint32_t>(_current.size());
    }
    bool Had(std::uint64_t key) const {
        auto it = std::lower_bound(_previous.begin(), _previous.end(), key,
                                   [](const PairEntry& e, std::uint64_t k) { return e.key < k; });
        return it != _previous.end() && it->key == key;
    }

    // Adds the pairs of the last step for which keep(entry) holds.
    template <typename Keep>
    void CarryOver(Keep keep) {
        for (const PairEntry& entry : _previous) {
            if (keep(entry)) Add(entry);
        }
    }

    // Keeps the first entry per pair, reports began(entry) and ended(entry), and makes this
    // step's pairs the last step's.
    template <typename Began, typename Ended>
    void Finish(Began began, Ended ended) {
        // Equal keys by the order found: std::sort leaves their order to the library.
        std::sort(_current.begin(), _current.end(), [](const PairEntry& a, const PairEntry& b) {
            return a.key != b.key ? a.key < b.key : a.order < b.order;
        });
        _current.erase(std::unique(_current.begin(), _current.end(),
                                   [](const PairEntry& a, const PairEntry& b) { return a.key == b.key; }),
                       _current.end());
        std::size_t i = 0;
        std::size_t j = 0;
        while (i < _current.size() || j < _previous.size()) {
            if (j == _previous.size() || (i < _current.size() && _current[i].key < _previous[j].key)) {
                began(_current[i++]);
            } else if (i == _current.size() || _previous[j].key < _current[i].key) {
                ended(_previous[j++]);
            } else {
                ++i;
                ++j;
            }
        }
        _previous.swap(_current);
        _current.clear();
    }

    // Forgets every pair with `slot`, calling ended(entry) for each; `ended` may call back in.
    template <typename Ended>
    void Forget(int slot, Ended ended) {
        for (;;) {
            auto it = std::find_if(_previous.begin(), _previous.end(),
                                   [slot](const PairEntry& e) { return e.Low() == slot || e.High() == slot; });
            if (it == _previous.end()) return;
            const PairEntry entry = *it;
            _previous.erase(it);
            ended(entry);
        }
    }

private:
    std::vector<PairEntry> _previous;
    std::vector<PairEntry> _current;
};

}  // namespace plunge
