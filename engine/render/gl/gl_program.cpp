/*
 * Turns a ShaderPair into a linked GL program and feeds its uniforms. The build compiles both
 * stages, links them and takes over the program id only once linking has succeeded, so a failed
 * build leaves valid() false. The set methods find a uniform through the location cache and write
 * to whichever program is current, so use() must come before them.
 */
#include "engine/render/gl/gl_program.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/platform/log.h"

namespace tw::gl {

GLuint compileShader(std::string_view source, GLenum type, std::string& error) {
    GLuint shader = glCreateShader(type);
    const char* text = source.data();
    // The length is passed explicitly because a string_view need not end in a NUL.
    const GLint length = static_cast<GLint>(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    GLint logLength = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &logLength);
    error.assign(static_cast<std::size_t>(std::max(logLength, 1)), '\0');
    glGetShaderInfoLog(shader, logLength, nullptr, error.data());
    glDeleteShader(shader);
    return 0;
}

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::build(const ShaderPair& pair, ShaderDialect dialect) {
    if (id_) glDeleteProgram(id_);
    id_ = 0;
    // Locations belong to one linked program, so the cache is emptied together with the id.
    locations_.clear();
    std::string error;
    GLuint vs = compileShader(shaderSource(pair.vertex, ShaderStage::Vertex, dialect),
                              GL_VERTEX_SHADER, error);
    if (!vs) {
        log::error(std::string("shader ") + std::string(pair.name) + " (vertex): " + error);
        return false;
    }
    GLuint fs = compileShader(shaderSource(pair.fragment, ShaderStage::Fragment, dialect),
                              GL_FRAGMENT_SHADER, error);
    if (!fs) {
        glDeleteShader(vs);
        log::error(std::string("shader ") + std::string(pair.name) + " (fragment): " + error);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Deleting an attached shader only marks it; GL frees it when the program goes, so this serves
    // both outcomes of the link.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char text[1024] = {};
        glGetProgramInfoLog(program, sizeof text, nullptr, text);
        log::error(std::string("shader ") + std::string(pair.name) + " (link): " + text);
        glDeleteProgram(program);
        return false;
    }
    id_ = program;
    return true;
}

GLint GlProgram::location(const char* name) {
    auto it = locations_.find(name);
    if (it != locations_.end()) return it->second;
    // The -1 of a missing uniform is cached too, so GL is asked once for each name until the next
    // build or abandon.
    const GLint at = glGetUniformLocation(id_, name);
    locations_.emplace(name, at);
    return at;
}

void GlProgram::set(const char* name, const Mat4& m) {
    glUniformMatrix4fv(location(name), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace tw::gl
