/*
 * Creates a vertex array with its two buffers and records the attribute layout in it, so that a
 * later Bind is enough to upload vertices or draw.
 */
#include "engine/platform/gl/GlVertexArray.h"

#include <epoxy/gl.h>

namespace plunge {

GlVertexArray::GlVertexArray(std::size_t stride, std::initializer_list<GlAttribute> attributes) {
    glGenVertexArrays(1, &_vertexArray);
    glGenBuffers(1, &_vertexBuffer);
    glGenBuffers(1, &_indexBuffer);
    glBindVertexArray(_vertexArray);
    // glVertexAttribPointer captures the buffer bound here, so this must come before the loop.
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    for (const GlAttribute& attribute : attributes) {
        glEnableVertexAttribArray(attribute.index);
        glVertexAttribPointer(attribute.index, attribute.count, attribute.type, attribute.normalised ? GL_TRUE : GL_FALSE,
                              static_cast<GLsizei>(stride), reinterpret_cast<const void*>(attribute.offset));
    }
    // Unbound so that a later index buffer binding elsewhere cannot replace this array's own.
    glBindVertexArray(0);
}

GlVertexArray::~GlVertexArray() {
    glDeleteBuffers(1, &_indexBuffer);
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteVertexArrays(1, &_vertexArray);
}

void GlVertexArray::Bind() const {
    glBindVertexArray(_vertexArray);
    // The GL_ARRAY_BUFFER binding is not part of the array's state; without this line an upload
    // would go to whichever buffer was bound last.
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
}

}  // namespace plunge
