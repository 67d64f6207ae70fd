#pragma once

#include <cstddef>
#include <initializer_list>

namespace plunge {

// One vertex attribute: its location, how many components of which GL type, whether integers are
// normalised to 0..1, and where it sits in the vertex.
struct GlAttribute {
    unsigned index;
    int count;
    unsigned type;
    bool normalised;
    std::size_t offset;
};

// A vertex array object with its vertex and index buffers, the attributes laid out once. Every
// pass draws through one; the buffers' contents are the pass's own. Needs a current context for
// its whole life.
class GlVertexArray {
public:
    GlVertexArray(std::size_t stride, std::initializer_list<GlAttribute> attributes);
    ~GlVertexArray();
    GlVertexArray(const GlVertexArray&) = delete;
    GlVertexArray& operator=(const GlVertexArray&) = delete;

    // Binds the array and its vertex buffer (the index buffer is part of the array).
    void Bind() const;
    unsigned VertexBuffer() const { return _vertexBuffer; }
    unsigned IndexBuffer() const { return _indexBuffer; }

private:
    unsigned _vertexArray = 0;
    unsigned _vertexBuffer = 0;
    unsigned _indexBuffer = 0;
};

}  // namespace plunge
