/*
 * Owns one texture, allocated blank at full size and then filled piece by piece. Place only
 * reserves room, and Upload writes the pixels at the spot it gave. The constructor and Upload bind
 * the texture on whichever unit is active and leave it bound.
 */
#include "engine/platform/gl/GlAtlas.h"

#include <epoxy/gl.h>
#include <vector>

namespace plunge {

// The packer is built from _size, so _size must stay declared before it.
GlAtlas::GlAtlas(int width, int height, Format format) : _size(width, height), _format(format), _packer(_size) {
    glGenTextures(1, &_texture);
    glBindTexture(GL_TEXTURE_2D, _texture);
    // The texture has no mipmaps, and GL's default minifying filter would need them.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    const bool alpha = format == Format::Alpha;
    // Cleared at once: the gaps between pictures must read as empty.
    const std::vector<std::uint8_t> clear(static_cast<std::size_t>(width * height * (alpha ? 1 : 4)), 0);
    // Rows come without padding; at GL's default alignment of 4, a row of 5 one-byte texels would
    // be read as 8.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_R8 : GL_RGBA8, width, height, 0, alpha ? GL_RED : GL_RGBA,
                 GL_UNSIGNED_BYTE, clear.data());
}

GlAtlas::~GlAtlas() { glDeleteTextures(1, &_texture); }

void GlAtlas::Upload(glm::ivec2 at, glm::ivec2 size, const std::uint8_t* pixels) {
    glBindTexture(GL_TEXTURE_2D, _texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, at.x, at.y, size.x, size.y, _format == Format::Alpha ? GL_RED : GL_RGBA,
                    GL_UNSIGNED_BYTE, pixels);
}

void GlAtlas::Bind(int unit) const {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, _texture);
}

}  // namespace plunge
