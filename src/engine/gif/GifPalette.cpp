/*
 * Reduces the pixels of one frame to at most 256 colours and maps pixels onto them. Pixels are
 * tallied into bins, the bins become weighted entries, and these are cut into boxes whose means,
 * moved once by a k-means pass, are the palette. Count the frame's pixels first, then Choose, then
 * ask Nearest, which reads both the bins and the chosen colours. The sorted levels and their order
 * must be rebuilt whenever the exact colours move, because the nearest-colour search walks them.
 */
#include "engine/gif/GifPalette.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace plunge {

namespace {

constexpr int kBitsPerChannel = 6;
constexpr int kDroppedBits = 8 - kBitsPerChannel;
// One bin for each 18-bit key, 262,144 in all, which is why resets walk lists of touched bins and
// not the whole table.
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

// Packs the top six bits of each channel, the first channel highest: 255, 128, 7 become 63, 32, 1
// and the key 63 * 4096 + 32 * 64 + 1 = 260097.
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
    // Emptied here and not at the end of Choose, because Nearest still needs the bins' means after
    // the choice.
    if (_chosen) StartCount();
    Bin& bin = _bins[Key(colour)];
    // Listed while its count is still zero, so a bin appears once and gives Choose one entry.
    if (bin.count == 0) _used.push_back(Key(colour));
    ++bin.count;
    for (int c = 0; c < 3; ++c) bin.sum[c] += colour[c];
}

void GifPalette::Choose(int size) {
    // An index into the palette must fit a byte, hence 256 at most.
    size = std::clamp(size, 1, 256);
    if (_chosen) StartCount();  // nothing counted since the last
    std::vector<Entry> entries;
    entries.reserve(_used.size());
    for (const std::uint32_t key : _used) {
        const Bin& bin = _bins[key];
        Entry entry;
        entry.weight = static_cast<float>(bin.count);
        // The mean restores what the key drops: levels 100, 101 and 101 share a bin and average
        // 100.67.
        for (int c = 0; c < 3; ++c) entry.mean[c] = static_cast<float>(bin.sum[c]) / entry.weight;
        entries.push_back(entry);
    }
    // One black entry of zero weight: Cut makes a single box of it and Refine leaves it alone, so
    // the palette is never empty.
    if (entries.empty()) entries.push_back({});
    Cut(entries, size);
    // Refine searches through the index and then moves the colours, so it is built both before and
    // after.
    Index();
    Refine(entries);
    Index();
    // Cached answers index the previous palette and must go before Nearest is asked again.
    for (const std::uint32_t key : _answered) _nearest[key] = -1;
    _answered.clear();
    _colours.clear();
    for (const auto& colour : _exact) _colours.push_back(Rounded(colour));
    _chosen = true;
}

// Each box is a range of `entries`, and a cut reorders only within its own range, so the other
// boxes' bounds stay good. Each turn of the loop adds a box, zeroes the error of one, or stops, so
// it ends.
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
            // The sum of squares less the squared sum over the weight: levels 10 and 20 of weight
            // 1 give 500 - 900 / 2 = 50, which is 5 * 5 + 5 * 5.
            const double variance = weight > 0.0 ? squares[c] - sum[c] * sum[c] / weight : 0.0;
            box.error += variance;
            if (variance > widest) {
                widest = variance;
                box.axis = c;
            }
            box.mean[c] = weight > 0.0 ? static_cast<float>(sum[c] / weight) : 0.0f;
        }
        // A lone entry cannot be split, so a rounding residue must not get its box picked.
        if (box.end - box.begin < 2) box.error = 0.0;
    };

    std::vector<Box> boxes(1);
    boxes[0].end = entries.size();
    measure(boxes[0]);
    while (static_cast<int>(boxes.size()) < size) {
        const auto worst = std::max_element(boxes.begin(), boxes.end(),
                                            [](const Box& a, const Box& b) { return a.error < b.error; });
        // No box varies any more, so the palette stays smaller than `size`.
        if (worst->error <= 0.0) break;
        Box low = *worst;
        // At the mean of its widest channel, which leaves entries on both sides as it varies there.
        const int axis = low.axis;
        const float cut = low.mean[axis];
        const auto first = entries.begin() + static_cast<std::ptrdiff_t>(low.begin);
        const auto last = entries.begin() + static_cast<std::ptrdiff_t>(low.end);
        const auto middle = std::partition(first, last, [axis, cut](const Entry& entry) { return entry.mean[axis] < cut; });
        const std::size_t split = low.begin + static_cast<std::size_t>(middle - first);
        if (split == low.begin || split == low.end) {
            worst->error = 0.0;  // rounding left it all on one side: keep it whole
            continue;
        }
        Box high = low;
        low.end = split;
        high.begin = split;
        measure(low);
        measure(high);
        *worst = low;
        // Comes after the write through `worst`, since growing the vector may invalidate that
        // iterator.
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
        // A colour that drew no weight keeps its place, which also avoids dividing by zero.
        if (sums[i][3] <= 0.0) continue;
        for (int c = 0; c < 3; ++c) _exact[i][c] = static_cast<float>(sums[i][c] / sums[i][3]);
    }
}

void GifPalette::Index() {
    float low[3] = {255.0f, 255.0f, 255.0f};
    float high[3] = {0.0f, 0.0f, 0.0f};
    for (const auto& colour : _exact) {
        for (int c = 0; c < 3; ++c) {
            low[c] = std::min(low[c], colour[c]);
            high[c] = std::max(high[c], colour[c]);
        }
    }
    _axis = 0;
    for (int c = 1; c < 3; ++c) {
        if (high[c] - low[c] > high[_axis] - low[_axis]) _axis = c;
    }
    _order.resize(_exact.size());
    for (std::size_t i = 0; i < _order.size(); ++i) _order[i] = static_cast<std::uint8_t>(i);
    std::sort(_order.begin(), _order.end(), [this](std::uint8_t a, std::uint8_t b) { return _exact[a][_axis] < _exact[b][_axis]; });
    _levels.clear();
    for (const std::uint8_t i : _order) _levels.push_back(_exact[i][_axis]);
}

std::uint8_t GifPalette::NearestTo(const float colour[3]) const {
    // Outwards from the query's level along the ordered channel, until that channel alone is
    // farther than the best found on both sides.
    const float level = colour[_axis];
    // With levels 10, 40 and 200 and a query at 50, `start` is 2: the walk looks down from 40 and
    // up from 200, and tries 40 first.
    const auto start = std::lower_bound(_levels.begin(), _levels.end(), level) - _levels.begin();
    std::ptrdiff_t down = start - 1;
    std::ptrdiff_t up = start;
    const auto count = static_cast<std::ptrdiff_t>(_levels.size());
    // `start` equals `count` when the query lies above every level, hence the min.
    std::uint8_t best = _order.empty() ? 0 : _order[static_cast<std::size_t>(std::min(start, count - 1))];
    float bestDistance = std::numeric_limits<float>::max();
    while (down >= 0 || up < count) {
        const float belowGap = down >= 0 ? level - _levels[static_cast<std::size_t>(down)] : std::numeric_limits<float>::max();
        const float aboveGap = up < count ? _levels[static_cast<std::size_t>(up)] - level : std::numeric_limits<float>::max();
        const bool takeUp = aboveGap < belowGap;
        const float gap = takeUp ? aboveGap : belowGap;
        // The gap in one channel never exceeds the full distance, and the gaps only grow outwards,
        // so nothing farther along can be nearer.
        if (gap * gap >= bestDistance) break;
        const std::uint8_t candidate = _order[static_cast<std::size_t>(takeUp ? up++ : down--)];
        const float distance = Distance(colour, _exact[candidate]);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = candidate;
        }
    }
    return best;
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
    // Kept for the whole bin, so later pixels with the same key skip the search.
    _nearest[key] = index;
    _answered.push_back(key);
    return index;
}

}  // namespace plunge
