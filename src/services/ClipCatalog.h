#pragma once

#include <array>
#include <string_view>

namespace plunge {

class AudioClip;
struct ClipSet;

// The synthesised clips by the names the designer's record uses.
class ClipCatalog {
public:
    static constexpr std::array<std::string_view, 5> kNames{"crouch", "jump", "flip", "enter", "crash"};

    // Null for a name that is not in kNames.
    static const AudioClip* Find(const ClipSet& clips, std::string_view name);
    // Throws std::invalid_argument naming the field, the name and the names it may take.
    static const AudioClip& Get(const ClipSet& clips, std::string_view field, std::string_view name);
};

}  // namespace plunge
