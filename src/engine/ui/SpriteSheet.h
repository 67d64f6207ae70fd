#pragma once

#include "engine/ui/Sprite.h"

#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace plunge {

// The sprites of one texture, described in data:
//   {"texture": "interface.png",
//    "sprites": [{"name": "gauge.bg", "rect": [0, 0, 512, 256], "size": [512, 256]}, ...]}
// `rect` is x, y, width, height on the texture in pixels; `size`, the native pixel size, may be
// left out and then is the rect's width and height. A bad description throws
// std::runtime_error with one line naming the source and the field.
class SpriteSheet {
public:
    static SpriteSheet Parse(const nlohmann::json& description, std::string_view source);
    static SpriteSheet Load(const std::filesystem::path& file);

    const std::string& Texture() const { return _texture; }
    const std::vector<Sprite>& Sprites() const { return _sprites; }
    // Null when the sheet has no sprite of that name.
    const Sprite* Find(std::string_view name) const;
    // Throws std::runtime_error naming the sheet and the sprite when it has none.
    const Sprite& Get(std::string_view name) const;

private:
    std::string _source;
    std::string _texture;
    std::vector<Sprite> _sprites;
};

}  // namespace plunge
