// GlProgram: a linked GLSL program made from a ShaderPair, with its uniforms looked up by
// name once. Needs a current GL context for its whole life.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/math.h"
#include "engine/render/gl/gl.h"
#include "engine/render/gl/shader_sources.h"

namespace tw::gl {

// Compiles one stage; 0, with the compiler's log in `error`, when it fails.
GLuint compileShader(std::string_view source, GLenum type, std::string& error);

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; false (and the compiler's log to the developer log) on failure.
    bool build(const ShaderPair& pair, ShaderDialect dialect);
    // Forgets the program without deleting it: its context is gone.
    void abandon() { id_ = 0, locations_.clear(); }
    bool valid() const { return id_ != 0; }
    void use() const { glUseProgram(id_); }

    // -1 for a uniform the program does not have (the driver dropped it), which GL ignores.
    GLint location(const char* name);
    void set(const char* name, float v) { glUniform1f(location(name), v); }
    void set(const char* name, int v) { glUniform1i(location(name), v); }
    void set(const char* name, Vec2 v) { glUniform2f(location(name), v.x, v.y); }
    void set(const char* name, Vec3 v) { glUniform3f(location(name), v.x, v.y, v.z); }
    void set(const char* name, const Mat4& m);

private:
    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> locations_;
};

}  // namespace tw::gl
