/*
 * Keeps one 32-bit row per layer.
 */
#include "engine/physics/LayerMatrix.h"

#include <stdexcept>

namespace plunge {

LayerMatrix::LayerMatrix() {
    for (std::uint32_t& row : _rows) row = 0xFFFFFFFFu;
}

void LayerMatrix::Set(int a, int b, bool collide) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) throw std::out_of_range("layer must be 0..31");
    if (collide) {
        // Both rows are written to keep the matrix symmetric: Set(2, 5, true) sets bit 5 of row 2
        // and bit 2 of row 5.
        _rows[a] |= 1u << b;
        _rows[b] |= 1u << a;
    } else {
        _rows[a] &= ~(1u << b);
        _rows[b] &= ~(1u << a);
    }
}

}  // namespace plunge
