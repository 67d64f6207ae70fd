#pragma once

#include "engine/platform/gl/GlAtlas.h"
#include "engine/render/GlyphSource.h"

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace plunge {

// The interface's pictures, painted at start and packed in one texture, found by name.
class GlSpriteAtlas {
public:
    struct Entry {
        std::string name;
        glm::vec4 uv{0.0f};  // left, top, right, bottom, normalised; top is the picture's top row
    };

    explicit GlSpriteAtlas(GlyphSource& glyphs);

    // Null for a name it has no picture of.
    const Entry* Find(std::string_view name) const;
    const Entry& Placeholder() const { return *_placeholder; }
    void Bind(int unit) const { _atlas->Bind(unit); }

private:
    // Paints every picture and packs them into the texture.
    void Build(GlyphSource& glyphs);

    std::unique_ptr<GlAtlas> _atlas;
    std::vector<Entry> _entries;  // sorted by name
    const Entry* _placeholder = nullptr;
};

}  // namespace plunge
