#include "engine/gif/GifPalette.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace plunge {

namespace {

constexpr int kBitsPerChannel = 6;
constexpr int kDroppedBits = 8 - kBitsPerChannel;
constexpr std::uint32_t kBinCount = 1u << (3 * kBitsPerChannel);

float Distance(const float a[3], const std::array<float, 3>& b) {
    const float r = a[0] - b[0];
    const float g = a[1] - b[1];
    const float bl = a[2] - b[2];
    return r * r + g * g + bl * bl;
}

GifFrame::Colour Rounded(const std::array<float, 3>& colour) {
    GifFrame::Colour rounded{};
    for (int c = 0; c < 3; ++c) rounded[c] = static_cast<std::uint8_t>(std::clamp(std::lround(colour[c]), 0L, 255L));
    return rounded;
}

}  // namespace

GifPalette::GifPalette() : _bins(kBinCount), _nearest(kBinCount, -1) {}

std::uint32_t GifPalette::Key(Colour colour) {
    return (static_cast<std::uint32_t>(colour[0] >> kDroppedBits) << (2 * kBitsPerChannel)) |
           (static_cast<std::uint32_t>(colour[1] >> kDroppedBits) << kBitsPerChannel) |
           static_cast<std::uint32_t>(colour[2] >> kDroppedBits);
}

void GifPalette::StartCount() {
    for (const std::uint32_t key : _used) _bins[key] = {};
    _used.clear();
    _chosen = false;
}

void GifPalette::Count(Colour colour) {
    if (_chosen) StartCount();
    Bin& bin = _bins[Key(colour)];
    if (bin.count == 0) _used.push_back(Key(colour));
    ++bin.count;
    for (int c = 0; c < 3; ++c) bin.sum[c] += colour[c];
}

void GifPalette::Choose(int size) {
    size = std::clamp(size, 1, 256);
    if (_chosen) StartCount();  // nothing counted since the last
    std::vector<Entry> entries;
    entries.reserve(_used.size());
    for (const std::uint32_t key : _used) {
        const Bin& bin = _bins[key];
        Entry entry;
        entry.weight = static_cast<float>(bin.count);
        for (int c = 0; c < 3; ++c) entry.mean[c] = static_cast<float>(bin.sum[c]) / entry.weight;
        entries.push_back(entry);
    }
    if (entries.empty()) entries.push_back({});
    Cut(entries, size);
    Refine(entries);
    for (const std::uint32_t key : _answered) _nearest[key] = -1;
    _answered.clear();
    _colours.clear();
    for (const auto& colour : _exact) _colours.push_back(Rounded(colour));
    _chosen = true;
}

void GifPalette::Cut(std::vector<Entry>& entries, int size) {
    struct Box {
        std::size_t begin = 0;
        std::size_t end = 0;
        double error = 0.0;  // the weighted squared distance of its entries from their mean
        int axis = 0;        // the channel that varies most
        std::array<float, 3> mean{};
    };
    const auto measure = [&entries](Box& box) {
        double weight = 0.0;
        double sum[3] = {0.0, 0.0, 0.0};
        double squares[3] = {0.0, 0.0, 0.0};
        for (std::size_t i = box.begin; i < box.end; ++i) {
            const Entry& entry = entries[i];
            weight += entry.weight;
            for (int c = 0; c < 3; ++c) {
                sum[c] += entry.weight * entry.mean[c];
                squares[c] += entry.weight * entry.mean[c] * entry.mean[c];
            }
        }
        box.error = 0.0;
        double widest = -1.0;
        for (int c = 0; c < 3; ++c) {
            const double variance = weight > 0.0 ? squares[c] - sum[c] * sum[c] / weight : 0.0;
            box.error += variance;
            if (variance > widest) {
                widest = variance;
                box.axis = c;
            }
            box.mean[c] = weight > 0.0 ? static_cast<float>(sum[c] / weight) : 0.0f;
        }
        if (box.end - box.begin < 2) box.error = 0.0;
    };

    std::vector<Box> boxes(1);
    boxes[0].end = entries.size();
    measure(boxes[0]);
    while (static_cast<int>(boxes.size()) < size) {
        const auto worst = std::max_element(boxes.begin(), boxes.end(),
                                            [](const Box& a, const Box& b) { return a.error < b.error; });
        if (worst->error <= 0.0) break;
        Box low = *worst;
        const int axis = low.axis;
        const auto first = entries.begin() + static_cast<std::ptrdiff_t>(low.begin);
        const auto last = entries.begin() + static_cast<std::ptrdiff_t>(low.end);
        std::sort(first, last, [axis](const Entry& a, const Entry& b) { return a.mean[axis] < b.mean[axis]; });
        // At the weighted median, each side keeping at least one entry.
        double total = 0.0;
        for (auto it = first; it != last; ++it) total += it->weight;
        double reached = 0.0;
        std::size_t split = low.begin + 1;
        for (std::size_t i = low.begin; i + 1 < low.end; ++i) {
            reached += entries[i].weight;
            split = i + 1;
            if (reached >= total / 2.0) break;
        }
        Box high = low;
        low.end = split;
        high.begin = split;
        measure(low);
        measure(high);
        *worst = low;
        boxes.push_back(high);
    }
    _exact.clear();
    for (const Box& box : boxes) _exact.push_back(box.mean);
}

void GifPalette::Refine(const std::vector<Entry>& entries) {
    std::vector<std::array<double, 4>> sums(_exact.size(), {0.0, 0.0, 0.0, 0.0});
    for (const Entry& entry : entries) {
        auto& sum = sums[NearestTo(entry.mean)];
        for (int c = 0; c < 3; ++c) sum[c] += entry.weight * entry.mean[c];
        sum[3] += entry.weight;
    }
    for (std::size_t i = 0; i < _exact.size(); ++i) {
        if (sums[i][3] <= 0.0) continue;
        for (int c = 0; c < 3; ++c) _exact[i][c] = static_cast<float>(sums[i][c] / sums[i][3]);
    }
}

std::uint8_t GifPalette::NearestTo(const float colour[3]) const {
    std::size_t best = 0;
    float bestDistance = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < _exact.size(); ++i) {
        const float distance = Distance(colour, _exact[i]);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return static_cast<std::uint8_t>(best);
}

std::uint8_t GifPalette::Nearest(Colour colour) {
    const std::uint32_t key = Key(colour);
    if (_nearest[key] >= 0) return static_cast<std::uint8_t>(_nearest[key]);
    const Bin& bin = _bins[key];
    float at[3];
    for (int c = 0; c < 3; ++c) {
        at[c] = bin.count > 0 ? static_cast<float>(bin.sum[c]) / static_cast<float>(bin.count) : static_cast<float>(colour[c]);
    }
    const std::uint8_t index = NearestTo(at);
    _nearest[key] = index;
    _answered.push_back(key);
    return index;
}

}  // namespace plunge
