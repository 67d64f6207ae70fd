#pragma once

#include "engine/platform/gl/GlGlyphFieldCache.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <string_view>
#include <vector>

namespace plunge {

// Where a layer can reach, in points: painting skips the texels outside. Outside the canvas's
// class, so its member initialisers are complete where Paint's default argument uses them.
struct GlSpriteRegion {
    glm::vec2 min{-1.0e9f};
    glm::vec2 max{1.0e9f};
};

// A picture painted on the CPU from signed distances: each layer is a shape's distance in texels
// (negative inside), antialiased over one texel (or `softness` texels for blurred shapes) and laid
// over what is there. Points are in texels from the picture's centre, y up.
class GlSpriteCanvas {
public:
    explicit GlSpriteCanvas(glm::ivec2 size);

    glm::vec2 Size() const { return glm::vec2(_size); }

    using Region = GlSpriteRegion;
    static Region Around(glm::vec2 center, glm::vec2 half) { return {center - half, center + half}; }

    // `color(p)` gives straight (not premultiplied) RGBA at p.
    template <class Distance, class Color>
    void Paint(const Distance& distance, const Color& color, float softness = 1.0f, Region region = {}) {
        const glm::ivec4 span = Texels(region, softness);
        for (int y = span.y; y < span.w; ++y) {
            for (int x = span.x; x < span.z; ++x) {
                const glm::vec2 p = Point(x, y);
                const float coverage = glm::clamp(0.5f - distance(p) / softness, 0.0f, 1.0f);
                if (coverage > 0.0f) Over(x, y, color(p), coverage);
            }
        }
    }
    template <class Distance>
    void Paint(const Distance& distance, glm::vec4 color, float softness = 1.0f, Region region = {}) {
        Paint(distance, [color](glm::vec2) { return color; }, softness, region);
    }

    struct TextStyle {
        glm::vec4 fill{1.0f};
        glm::vec4 outline{0.0f, 0.0f, 0.0f, 0.0f};
        float outlineWidth = 0.0f;  // texels
        glm::vec4 shadow{0.0f, 0.0f, 0.0f, 0.0f};
        glm::vec2 shadowOffset{0.0f};
    };
    // One line centred on `center` with `height` texels from its face's ascent to descent,
    // narrowed to fit `maxWidth`.
    void Text(GlGlyphFieldCache& glyphs, DrawFont font, std::string_view text, glm::vec2 center, float height,
              float maxWidth, const TextStyle& style);

    // RGBA8, premultiplied, top row first.
    std::vector<std::uint8_t> Pixels() const;

private:
    glm::vec2 Point(int x, int y) const {
        return {static_cast<float>(x) + 0.5f - 0.5f * static_cast<float>(_size.x),
                0.5f * static_cast<float>(_size.y) - static_cast<float>(y) - 0.5f};
    }
    void Over(int x, int y, glm::vec4 color, float coverage);
    // The texels a region covers with its soft edge: x0, y0, x1, y1 (ends excluded).
    glm::ivec4 Texels(const Region& region, float softness) const;

    glm::ivec2 _size;
    std::vector<glm::vec4> _pixels;  // premultiplied
};

}  // namespace plunge
