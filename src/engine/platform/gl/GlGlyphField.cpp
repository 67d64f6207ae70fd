#include "engine/platform/gl/GlGlyphField.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

namespace plunge {

namespace {

constexpr float kFar = 1.0e9f;

}  // namespace

// Dead reckoning: every pixel keeps the edge pixel nearest to it, passed on to its neighbours in
// a forward and a backward sweep. An edge pixel's own coverage says how far the outline lies
// past its centre, so the field is finer than the pixels.
void GlGlyphField::Build(const GlyphImage& glyph, int spreadPixels) {
    spread = spreadPixels;
    width = glyph.width + 2 * spread;
    height = glyph.height + 2 * spread;
    const int count = width * height;
    std::vector<float> coverage(static_cast<std::size_t>(count), 0.0f);
    for (int y = 0; y < glyph.height; ++y) {
        for (int x = 0; x < glyph.width; ++x) {
            coverage[static_cast<std::size_t>((y + spread) * width + x + spread)] =
                static_cast<float>(glyph.alpha[y * glyph.width + x]) / 255.0f;
        }
    }
    const auto at = [&](int x, int y) { return coverage[static_cast<std::size_t>(y * width + x)]; };
    std::vector<float> distance(static_cast<std::size_t>(count), kFar);
    std::vector<glm::ivec2> nearest(static_cast<std::size_t>(count), glm::ivec2(-1));
    // Edge offset: how far outside the outline a pixel's centre lies (negative inside).
    const auto offset = [&](glm::ivec2 q) { return 0.5f - at(q.x, q.y); };
    const auto inside = [&](int x, int y) { return at(x, y) >= 0.5f; };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // A partly covered pixel holds the outline; so does the seam between an empty and a
            // full pixel side by side (a partly covered neighbour would hold it instead).
            const float a = at(x, y);
            const bool partial = a > 0.0f && a < 1.0f;
            bool edge = partial;
            for (const glm::ivec2 d : {glm::ivec2(1, 0), glm::ivec2(-1, 0), glm::ivec2(0, 1), glm::ivec2(0, -1)}) {
                const int nx = x + d.x, ny = y + d.y;
                if (partial || nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                if (std::abs(at(nx, ny) - a) == 1.0f) edge = true;
            }
            if (!edge) continue;
            const auto i = static_cast<std::size_t>(y * width + x);
            nearest[i] = {x, y};
            distance[i] = std::max(0.0f, (inside(x, y) ? -1.0f : 1.0f) * offset({x, y}));
        }
    }
    const auto relax = [&](int x, int y, int dx, int dy) {
        const int nx = x + dx, ny = y + dy;
        if (nx < 0 || ny < 0 || nx >= width || ny >= height) return;
        const glm::ivec2 q = nearest[static_cast<std::size_t>(ny * width + nx)];
        if (q.x < 0) return;
        const float sign = inside(x, y) ? -1.0f : 1.0f;
        const float d = std::max(0.0f, std::sqrt(static_cast<float>((x - q.x) * (x - q.x) + (y - q.y) * (y - q.y))) + sign * offset(q));
        const auto i = static_cast<std::size_t>(y * width + x);
        if (d < distance[i]) distance[i] = d, nearest[i] = q;
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) relax(x, y, -1, 0), relax(x, y, -1, -1), relax(x, y, 0, -1), relax(x, y, 1, -1);
        for (int x = width - 1; x >= 0; --x) relax(x, y, 1, 0);
    }
    for (int y = height - 1; y >= 0; --y) {
        for (int x = width - 1; x >= 0; --x) relax(x, y, 1, 0), relax(x, y, 1, 1), relax(x, y, 0, 1), relax(x, y, -1, 1);
        for (int x = 0; x < width; ++x) relax(x, y, -1, 0);
    }
    values.resize(static_cast<std::size_t>(count));
    const float scale = 1.0f / (2.0f * static_cast<float>(spread));
    for (int i = 0; i < count; ++i) {
        const auto index = static_cast<std::size_t>(i);
        const int x = i % width, y = i / width;
        const float signedDistance = inside(x, y) ? -distance[index] : distance[index];
        const float value = std::clamp(0.5f - signedDistance * scale, 0.0f, 1.0f);
        values[index] = static_cast<std::uint8_t>(std::lround(value * 255.0f));
    }
}

float GlGlyphField::Distance(float x, float y) const {
    x = std::clamp(x - 0.5f, 0.0f, static_cast<float>(width - 1));
    y = std::clamp(y - 0.5f, 0.0f, static_cast<float>(height - 1));
    const int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
    const int x1 = std::min(x0 + 1, width - 1), y1 = std::min(y0 + 1, height - 1);
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    const auto v = [&](int px, int py) { return static_cast<float>(values[static_cast<std::size_t>(py * width + px)]) / 255.0f; };
    const float value = glm::mix(glm::mix(v(x0, y0), v(x1, y0), fx), glm::mix(v(x0, y1), v(x1, y1), fx), fy);
    return (0.5f - value) * 2.0f * static_cast<float>(spread);
}

}  // namespace plunge
