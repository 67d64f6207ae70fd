#pragma once

#include "engine/gif/GifFrame.h"

#include <array>
#include <cstdint>
#include <vector>

namespace plunge {

// The colours of one GIF frame, chosen for the pixels it shows: counted into bins of 6 bits a
// channel that keep their pixels' mean (so a smooth sky keeps every step it has), the box of
// bins with the largest error cut in two at its mean along its widest channel until there are
// enough, then refined by a k-means pass. Pixels map to their bin's nearest colour.
class GifPalette {
public:
    using Colour = GifFrame::Colour;

    GifPalette();

    // Counts one pixel towards the next Choose; the first after a Choose starts a fresh count.
    void Count(Colour colour);
    // Chooses at most `size` (1 to 256) colours for the pixels counted. None counted: black.
    void Choose(int size);
    // The colours last chosen.
    const std::vector<Colour>& Colours() const { return _colours; }
    // The index of the chosen colour nearest the mean of `colour`'s bin (or `colour` itself when
    // its bin was not counted).
    std::uint8_t Nearest(Colour colour);

private:
    struct Bin {
        std::uint32_t count = 0;
        std::uint32_t sum[3] = {0, 0, 0};
    };
    struct Entry {
        float mean[3] = {0.0f, 0.0f, 0.0f};
        float weight = 0.0f;
    };

    static std::uint32_t Key(Colour colour);
    void StartCount();
    // The chosen colours in order along the channel they spread most in, for NearestTo.
    void Index();
    std::uint8_t NearestTo(const float colour[3]) const;
    void Cut(std::vector<Entry>& entries, int size);
    void Refine(const std::vector<Entry>& entries);

    std::vector<Bin> _bins;
    std::vector<std::uint32_t> _used;       // the bins counted into, in first-count order
    std::vector<std::int16_t> _nearest;     // by bin: the chosen colour's index, -1 until asked
    std::vector<std::uint32_t> _answered;   // the bins _nearest holds an answer for
    std::vector<Colour> _colours;
    std::vector<std::array<float, 3>> _exact;  // the chosen colours before rounding, for distances
    int _axis = 0;                              // the channel they are ordered by
    std::vector<float> _levels;                 // each colour's level in it, ascending
    std::vector<std::uint8_t> _order;           // the colour at each place of _levels
    bool _chosen = false;                       // the next Count starts afresh
};

}  // namespace plunge
