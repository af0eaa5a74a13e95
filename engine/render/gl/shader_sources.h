// The renderer's GLSL programs, written once in the subset shared by OpenGL 3.3 core and
// OpenGL ES 3.0; shaderSource puts the header of either dialect in front.
#pragma once

#include <string>
#include <string_view>

namespace tw::gl {

enum class ShaderDialect : int { Desktop330 = 0, Es300 = 1 };
// What this build's GL speaks: OpenGL 3.3 on the desktop, WebGL 2 (ES 3.00) in the browser.
#ifdef __EMSCRIPTEN__
inline constexpr ShaderDialect kBuildDialect = ShaderDialect::Es300;
#else
inline constexpr ShaderDialect kBuildDialect = ShaderDialect::Desktop330;
#endif
enum class ShaderStage : int { Vertex = 0, Fragment = 1 };

// One program's two stages, without a #version line.
struct ShaderPair {
    std::string_view name;
    std::string_view vertex;
    std::string_view fragment;
};

// The lit, instanced meshes (with the sea's waves), the shadow map's depth pass, the sky,
// unlit lines, the interface's quads and the particles.
const ShaderPair& meshShader();
const ShaderPair& shadowShader();
const ShaderPair& skyShader();
const ShaderPair& lineShader();
const ShaderPair& uiShader();
const ShaderPair& particleShader();
// Every program above, for compile tests.
const ShaderPair* const* allShaders(int& count);

// The #version line and precision statements of the dialect, then `body`.
std::string shaderSource(std::string_view body, ShaderStage stage, ShaderDialect dialect);

}  // namespace tw::gl
