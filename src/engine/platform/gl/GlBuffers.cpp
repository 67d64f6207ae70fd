/*
 * Replaces a buffer's whole storage on each upload and converts colours to bytes.
 */
#include "engine/platform/gl/GlBuffers.h"

#include <epoxy/gl.h>

namespace plunge {

void GlBuffers::UploadBytes(unsigned target, unsigned buffer, const void* bytes, std::size_t size) {
    glBindBuffer(target, buffer);
    glBufferData(target, static_cast<GLsizeiptr>(size), bytes, GL_STREAM_DRAW);
}

std::array<std::uint8_t, 4> GlBuffers::Rgba8(glm::vec4 color) {
    // The added half rounds to the nearest byte: 0.5 becomes 128, and 1.0 becomes 255.5, cut to
    // 255.
    const glm::vec4 scaled = glm::clamp(color, 0.0f, 1.0f) * 255.0f + 0.5f;
    return {static_cast<std::uint8_t>(scaled.x), static_cast<std::uint8_t>(scaled.y), static_cast<std::uint8_t>(scaled.z),
            static_cast<std::uint8_t>(scaled.w)};
}

}  // namespace plunge
