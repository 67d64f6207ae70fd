#pragma once

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace plunge {

// Streams a frame's vertices or indices into a buffer object, replacing its storage each frame
// so the driver never waits on the previous frame still reading it.
class GlBuffers {
public:
    // `target` is GL_ARRAY_BUFFER or GL_ELEMENT_ARRAY_BUFFER; the buffer ends up bound to it.
    template <typename T>
    static void Upload(unsigned target, unsigned buffer, const std::vector<T>& data) {
        UploadBytes(target, buffer, data.data(), data.size() * sizeof(T));
    }

    // A colour as normalised bytes, the way vertices carry it.
    static std::array<std::uint8_t, 4> Rgba8(glm::vec4 color);

private:
    static void UploadBytes(unsigned target, unsigned buffer, const void* bytes, std::size_t size);
};

}  // namespace plunge
