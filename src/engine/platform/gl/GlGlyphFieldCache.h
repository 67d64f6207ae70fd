#pragma once

#include "engine/platform/gl/GlGlyphField.h"
#include "engine/render/GlyphSource.h"

#include <map>
#include <mutex>
#include <utility>

namespace plunge {

// Glyph fields by face and codepoint for pictures painted on the CPU: a word's letters recur
// across pictures, and a field costs far more than looking one up. Pictures paint on several
// threads at once, so a lookup takes a lock; a glyph, once made, never moves.
class GlGlyphFieldCache {
public:
    struct Glyph {
        GlGlyphField field;
        float left = 0.0f;  // the field's left edge from the pen, source pixels
        float top = 0.0f;   // its top from the baseline, up
        float advance = 0.0f;
    };

    GlGlyphFieldCache(GlyphSource& source, int spread) : _source(source), _spread(spread) {}

    FontLineMetrics LineMetrics(DrawFont font) {
        const std::lock_guard lock(_mutex);
        return _source.LineMetrics(font);
    }
    float Kerning(DrawFont font, char32_t left, char32_t right) {
        const std::lock_guard lock(_mutex);
        return _source.Kerning(font, left, right);
    }
    const Glyph& Get(DrawFont font, char32_t codepoint) {
        const std::lock_guard lock(_mutex);
        const auto key = std::make_pair(static_cast<int>(font), codepoint);
        const auto found = _glyphs.find(key);
        if (found != _glyphs.end()) return found->second;
        const GlyphImage image = _source.Render(font, codepoint);
        Glyph glyph;
        glyph.advance = image.advance;
        if (image.width > 0) {
            glyph.field.Build(image, _spread);
            glyph.left = static_cast<float>(image.left - _spread);
            glyph.top = static_cast<float>(image.top + _spread);
        }
        return _glyphs.emplace(key, std::move(glyph)).first->second;
    }

private:
    GlyphSource& _source;
    int _spread = 0;
    std::map<std::pair<int, char32_t>, Glyph> _glyphs;
    std::mutex _mutex;
};

}  // namespace plunge
