#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace plunge {

// The enabled components of one kind that a system steps, in the order they joined. A system
// holds it by shared pointer and its members by weak pointer, so a component that outlives the
// system finds it gone.
template <typename T>
class ComponentRoster {
public:
    // Room made up front, so that members waking in play (a splash's particles) grow nothing.
    ComponentRoster() { _members.reserve(kReservedMembers); }

    void Join(T& member) {
        if (std::find(_members.begin(), _members.end(), &member) == _members.end()) _members.push_back(&member);
    }
    // Nothing happens for a component that is not in.
    void Leave(T& member) {
        const auto found = std::find(_members.begin(), _members.end(), &member);
        if (found != _members.end()) _members.erase(found);
    }
    const std::vector<T*>& Members() const { return _members; }

private:
    static constexpr std::size_t kReservedMembers = 64;

    std::vector<T*> _members;
};

}  // namespace plunge
