#pragma once

#include <string>
#include <string_view>

namespace plunge {

// A linked GLSL ES 3.00 program from a vertex and a fragment source (each without the #version
// line, which this adds). Throws std::runtime_error naming the program and quoting the driver's
// log when a stage fails to compile or the program fails to link. Needs a current context.
class GlProgram {
public:
    GlProgram(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    unsigned Id() const { return _program; }
    void Use() const;
    // -1 when the program has no such active uniform.
    int Uniform(const char* name) const;

private:
    std::string _name;
    unsigned _program = 0;
};

}  // namespace plunge
