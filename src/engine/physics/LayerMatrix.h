#pragma once

#include <cstdint>

namespace plunge {

// Which of the 32 layers collide with which; symmetric, everything collides by default.
class LayerMatrix {
public:
    static constexpr int kLayerCount = 32;

    LayerMatrix();
    void Set(int a, int b, bool collide);
    bool Collide(int a, int b) const { return (_rows[a] >> b) & 1u; }
    // Bit b set when `layer` collides with layer b.
    std::uint32_t Row(int layer) const { return _rows[layer]; }

private:
    std::uint32_t _rows[kLayerCount];
};

}  // namespace plunge
