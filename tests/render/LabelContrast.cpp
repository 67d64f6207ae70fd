#include "render/LabelContrast.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace plunge::test {

namespace {

// A pixel that changes this much of the most any does between the two colours is the stroke's
// inside; an outline in a share of the label's colour changes less.
constexpr double kInsideChange = 0.8;
// Less change than this anywhere: the label does not show.
constexpr int kShows = 32;
// The stroke's own anti-aliased edge lies within a pixel of its inside; its surroundings from
// two pixels out to this many.
constexpr int kNearest = 2;
constexpr int kFarthest = 3;
constexpr double kShare = 0.1;  // the share of the surroundings allowed below the ratio
constexpr int kLeastInk = 12;

double Channel(int byte) {
    const double c = byte / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

int Change(glm::ivec3 a, glm::ivec3 b) {
    const glm::ivec3 d = glm::abs(a - b);
    return std::max({d.x, d.y, d.z});
}

}  // namespace

double LabelContrast::Luminance(glm::ivec3 color) {
    return 0.2126 * Channel(color.x) + 0.7152 * Channel(color.y) + 0.0722 * Channel(color.z);
}

double LabelContrast::Ratio(glm::ivec3 a, glm::ivec3 b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

glm::vec4 LabelContrast::Recoloured(glm::vec4 color) {
    const auto far = [](float channel) { return channel > 0.5f ? 0.0f : 1.0f; };
    return {far(color.x), far(color.y), far(color.z), color.w};
}

std::optional<double> LabelContrast::Of(const GamePicture& picture, const GamePicture& recoloured, const GamePicture& beneath,
                                        const UiRect& rect) {
    const glm::vec2 max = rect.Max();
    const int x0 = std::clamp(static_cast<int>(std::floor(rect.min.x)), 0, picture.Width());
    const int y0 = std::clamp(static_cast<int>(std::floor(rect.min.y)), 0, picture.Height());
    const int x1 = std::clamp(static_cast<int>(std::ceil(max.x)), 0, picture.Width());
    const int y1 = std::clamp(static_cast<int>(std::ceil(max.y)), 0, picture.Height());
    const int width = x1 - x0;
    const int height = y1 - y0;
    if (width <= 0 || height <= 0) return std::nullopt;
    int most = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) most = std::max(most, Change(picture.At(x, y), recoloured.At(x, y)));
    }
    if (most < kShows) return std::nullopt;
    // The stroke's inside, and the ink's colour as drawn there.
    std::vector<char> inside(static_cast<std::size_t>(width) * height, 0);
    const auto at = [&](int x, int y) -> char& { return inside[static_cast<std::size_t>(y - y0) * width + (x - x0)]; };
    glm::dvec3 inkSum(0.0);
    int inkCount = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (Change(picture.At(x, y), recoloured.At(x, y)) < kInsideChange * most) continue;
            at(x, y) = 1;
            inkSum += glm::dvec3(picture.At(x, y));
            ++inkCount;
        }
    }
    if (inkCount < kLeastInk) return std::nullopt;
    const glm::ivec3 inkColor(glm::round(inkSum / static_cast<double>(inkCount)));
    // The pixels two to three out from the inside: the label's outline as drawn, else beneath.
    std::vector<double> ratios;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (at(x, y)) continue;
            int nearest = kFarthest + 1;
            for (int dy = -kFarthest; dy <= kFarthest; ++dy) {
                for (int dx = -kFarthest; dx <= kFarthest; ++dx) {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    if (nx < x0 || ny < y0 || nx >= x1 || ny >= y1 || !at(nx, ny)) continue;
                    nearest = std::min(nearest, std::max(std::abs(dx), std::abs(dy)));
                }
            }
            if (nearest < kNearest || nearest > kFarthest) continue;
            const bool outline = Change(picture.At(x, y), recoloured.At(x, y)) >= kShows;
            ratios.push_back(Ratio(inkColor, outline ? picture.At(x, y) : beneath.At(x, y)));
        }
    }
    if (ratios.empty()) return std::nullopt;
    const auto nth = ratios.begin() + static_cast<std::ptrdiff_t>(kShare * static_cast<double>(ratios.size()));
    std::nth_element(ratios.begin(), nth, ratios.end());
    return *nth;
}

}  // namespace plunge::test
