/*
 * Answers questions about a drawn picture's pixels: how many colours it has, how many pixels match
 * a colour or differ from another picture, and what a region's mean is. Rectangle queries go
 * through Clip, which turns a float rectangle into whole pixels inside the picture, and those that
 * look at colours then visit each pixel through Each and At. Whole-picture colour statistics read
 * the bytes directly. Alpha is stored but left out of all of these.
 */
#include "render/GamePicture.h"

#include "engine/platform/png/PngImage.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_map>

namespace plunge::test {

GamePicture::GamePicture(int width, int height, std::vector<std::uint8_t> topRowFirst)
    : _width(width), _height(height), _pixels(std::move(topRowFirst)) {}

UiRect GamePicture::Whole() const { return {glm::vec2(0.0f), glm::vec2(_width, _height)}; }

// Rows are stored top first while y counts from the bottom: at height 960, y = 0 reads row 959.
// There is no range check, so x and y must lie inside the picture.
glm::ivec3 GamePicture::At(int x, int y) const {
    const std::size_t row = static_cast<std::size_t>(_height - 1 - y);
    const std::size_t i = (row * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)) * 4;
    return {_pixels[i], _pixels[i + 1], _pixels[i + 2]};
}

// Rounds outwards, so a partly covered pixel counts: 2.5 to 5.5 becomes pixels 2 to 5, with an end
// of 6. A rectangle wholly outside collapses to an empty span.
GamePicture::Span GamePicture::Clip(const UiRect& rect) const {
    const glm::vec2 max = rect.Max();
    return {std::clamp(static_cast<int>(std::floor(rect.min.x)), 0, _width),
            std::clamp(static_cast<int>(std::floor(rect.min.y)), 0, _height),
            std::clamp(static_cast<int>(std::ceil(max.x)), 0, _width),
            std::clamp(static_cast<int>(std::ceil(max.y)), 0, _height)};
}

template <typename Visit>
void GamePicture::Each(const UiRect& rect, Visit visit) const {
    const Span span = Clip(rect);
    for (int y = span.y0; y < span.y1; ++y) {
        for (int x = span.x0; x < span.x1; ++x) visit(x, y);
    }
}

std::unordered_map<std::uint32_t, int> GamePicture::ColourCounts() const {
    std::unordered_map<std::uint32_t, int> counts;
    for (std::size_t i = 0; i + 3 < _pixels.size(); i += 4) {
        // Packs red, green and blue into one key, so (1, 2, 3) becomes 0x010203.
        ++counts[static_cast<std::uint32_t>(_pixels[i]) << 16 | static_cast<std::uint32_t>(_pixels[i + 1]) << 8 |
                 _pixels[i + 2]];
    }
    return counts;
}

int GamePicture::DistinctColours() const { return static_cast<int>(ColourCounts().size()); }

float GamePicture::CommonestShare() const {
    int commonest = 0;
    for (const auto& [colour, count] : ColourCounts()) commonest = std::max(commonest, count);
    return static_cast<float>(commonest) / static_cast<float>(std::max(1, _width * _height));
}

int GamePicture::Area(const UiRect& rect) const {
    const Span span = Clip(rect);
    return (span.x1 - span.x0) * (span.y1 - span.y0);
}

int GamePicture::CountNear(const UiRect& rect, glm::ivec3 color, int tolerance) const {
    int count = 0;
    Each(rect, [&](int x, int y) {
        const glm::ivec3 d = glm::abs(At(x, y) - color);
        count += std::max({d.x, d.y, d.z}) <= tolerance ? 1 : 0;
    });
    return count;
}

// The span is clipped to this picture only, so a smaller `other` would be read out of bounds.
int GamePicture::CountDiffering(const GamePicture& other, const UiRect& rect, int threshold) const {
    int count = 0;
    Each(rect, [&](int x, int y) {
        const glm::ivec3 d = glm::abs(At(x, y) - other.At(x, y));
        count += std::max({d.x, d.y, d.z}) >= threshold ? 1 : 0;
    });
    return count;
}

glm::vec3 GamePicture::Mean(const UiRect& rect) const {
    glm::dvec3 sum(0.0);
    Each(rect, [&](int x, int y) { sum += glm::dvec3(At(x, y)); });
    // The floor of 1 makes an empty region's mean black instead of dividing by zero.
    return glm::vec3(sum / static_cast<double>(std::max(1, Area(rect))));
}

void GamePicture::KeepAs(const char* name) const {
    const char* folder = std::getenv("PLUNGE_TEST_PICTURES");
    if (folder == nullptr || *folder == '\0') return;
    PngImage(_width, _height, _pixels).Write(std::filesystem::path(folder) / (std::string(name) + ".png"));
}

glm::ivec3 GamePicture::Bytes(glm::vec3 color) {
    // Rounds to nearest: 0.25 gives 63.75 and so 64, where a plain cast would give 63.
    return glm::ivec3(glm::round(glm::clamp(color, 0.0f, 1.0f) * 255.0f));
}

}  // namespace plunge::test
