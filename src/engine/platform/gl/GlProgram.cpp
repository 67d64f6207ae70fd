/*
 * Compiles two shader stages, links them into a program and turns a failure of either step into an
 * exception carrying the driver's log. GL objects here are plain numbers with no owner until
 * construction succeeds, so each failing path deletes what it made before throwing.
 */
#include "engine/platform/gl/GlProgram.h"

#include <epoxy/gl.h>
#include <stdexcept>

namespace plunge {

namespace {

std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the terminating null, so the string ends in '\0' until the loop
    // below trims it.
    std::string log(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    if (program) glGetProgramInfoLog(object, length, nullptr, log.data());
    else glGetShaderInfoLog(object, length, nullptr, log.data());
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
    return log;
}

GLuint Compile(std::string_view name, GLenum stage, std::string_view body) {
    // Medium precision is what phones guarantee in fragment shaders; high is asked where it exists.
    const std::string source = std::string("#version 300 es\nprecision highp float;\n") + std::string(body);
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        // The log belongs to the shader, so it is copied out before the shader is deleted.
        const std::string log = InfoLog(shader, false);
        glDeleteShader(shader);
        throw std::runtime_error(std::string(name) + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                                 " shader: " + log);
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource)
    : _name(name) {
    const GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = 0;
    // The vertex shader already exists here and would leak if the fragment stage threw.
    try {
        fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        glDeleteShader(vertex);
        throw;
    }
    _program = glCreateProgram();
    glAttachShader(_program, vertex);
    glAttachShader(_program, fragment);
    glLinkProgram(_program);
    // A shader deleted while attached is only marked, and goes when the program does. Deleting
    // both before the link check covers success and failure alike.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(_program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        const std::string log = InfoLog(_program, true);
        glDeleteProgram(_program);
        throw std::runtime_error(_name + " program: " + log);
    }
}

GlProgram::~GlProgram() { glDeleteProgram(_program); }

void GlProgram::Use() const { glUseProgram(_program); }

// GL ignores a glUniform call at location -1, so callers may set a uniform that the linker
// dropped.
int GlProgram::Uniform(const char* name) const { return glGetUniformLocation(_program, name); }

}  // namespace plunge
