/*
 * Holds the GLSL text of six programs as constant strings and hands it out as vertex and fragment
 * pairs, which shaderSource turns into complete source for one dialect. The two stages of a pair
 * meet through their out and in variables, so a name or type changed in one must change in the
 * other. Attribute locations are written into the text, and the C++ code that describes the vertex
 * buffers has to use the same numbers. Some pairs depend on each other too: the mesh program looks
 * up the depth that the shadow program writes. Nothing here changes at run time or needs a GL
 * context.
 */
#include "engine/render/gl/shader_sources.h"

namespace tw::gl {

namespace {

// Per-instance attributes of the mesh programs: the model matrix by columns, the material's
// colour, its glow (rgb, with a = 1 while "_EMISSION" is on) and its texture's scale and
// offset. New material features add attributes after these (see InstanceData in
// scene_pass.cpp). The vertex's own colour (white for a mesh without colours) comes last, and
// the material's colour multiplies it.
constexpr std::string_view kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
layout(location = 7) in vec4 aEmission;
layout(location = 8) in vec4 aUvTransform;
layout(location = 9) in vec4 aVertexColor;

uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
// Metres a point is moved out along its normal before it is looked up in the shadow map, so
// that a curved toy does not shadow itself in bands where its surface still faces the sun.
uniform float uShadowNormalOffset;
uniform float uTime;
// The sea: up to three travelling sine waves, exactly as seaWaveHeight adds them up.
uniform int uWaveCount;
uniform vec4 uWaves[3];      // direction x and z (normalised), amplitude, 2 pi / wavelength
uniform float uWaveSpeed[3]; // metres per second
uniform float uWaveBase;     // world y of the still water
// The mesh's local bounding box: texture coordinates span it across the two axes a face's
// normal does not point along.
uniform vec3 uBoundsMin;
uniform vec3 uBoundsSize;

out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec4 vEmission;
out vec4 vShadow;
out float vWater;
out vec2 vTexCoord;

void main() {
    vec3 box = (aPosition - uBoundsMin) / uBoundsSize;
    vec3 facing = abs(aNormal);
    vec2 uv = facing.y >= facing.x && facing.y >= facing.z ? box.xz
            : (facing.x >= facing.z ? box.zy : box.xy);
    vTexCoord = uv * aUvTransform.xy + aUvTransform.zw;
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vec3 normal = transpose(inverse(mat3(model))) * aNormal;
    vWater = 0.0;
    if (uWaveCount > 0) {
        float height = uWaveBase;
        vec2 slope = vec2(0.0);
        for (int i = 0; i < 3; ++i) {
            if (i >= uWaveCount) break;
            vec4 w = uWaves[i];
            float phase = w.w * ((w.x * world.x + w.y * world.z) - uWaveSpeed[i] * uTime);
            height += w.z * sin(phase);
            slope += (w.z * w.w * cos(phase)) * w.xy;
        }
        world.y = height;
        normal = vec3(-slope.x, 1.0, -slope.y);
        vWater = 1.0;
    }
    vWorld = world.xyz;
    vNormal = normal;
    vColor = aColor * aVertexColor;
    vEmission = aEmission;
    vec3 unitNormal = normalize(normal);
    vShadow = uShadowMatrix * vec4(world.xyz + unitNormal * uShadowNormalOffset, 1.0);
    gl_Position = uViewProjection * world;
}
)";

// sunLight maps the shadow position from -1..1 to 0..1 and compares its depth with the map,
// averaging 1 tap for radius 0 or 9 for radius 1; points outside the map count as lit. Full shadow
// leaves 35% of the diffuse sun and all the ambient light, but no highlight. Back faces turn their
// normal round, so both sides are lit. A texture's alpha mixes it over the material's colour and
// never makes the surface transparent. The fog is squared to start gently: with a range of 50 to
// 150, a point at 100 gets 0.5 * 0.5 = 25% fog.
constexpr std::string_view kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec4 vEmission;
in vec4 vShadow;
in float vWater;
in vec2 vTexCoord;

uniform vec3 uSunDirection;  // towards the sun
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFogRange;      // start, end in metres from the camera
uniform float uShadowOn;
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel;
uniform int uShadowRadius;   // texels around the pixel's own that soften the edge: 0 or 1
uniform sampler2D uTexture;
uniform float uTextured;     // 1 while a texture lies over the colour
uniform float uWaterDetail;  // 1: the sea's glint and rim; 0: a plain sea

layout(location = 0) out vec4 fragColor;

float sunLight() {
    if (uShadowOn < 0.5) return 1.0;
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float lit = 0.0;
    float taps = 0.0;
    for (int y = -uShadowRadius; y <= uShadowRadius; ++y) {
        for (int x = -uShadowRadius; x <= uShadowRadius; ++x) {
            lit += texture(uShadowMap, vec3(p.xy + vec2(float(x), float(y)) * uShadowTexel, p.z));
            taps += 1.0;
        }
    }
    return lit / taps;
}

void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 toCamera = uCameraPosition - vWorld;
    float distance = length(toCamera);
    vec3 v = toCamera / max(distance, 1e-4);
    float diffuse = max(dot(n, uSunDirection), 0.0);
    float light = sunLight();
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    vec3 albedo = vColor.rgb;
    if (uTextured > 0.5) {
        vec4 t = texture(uTexture, vTexCoord);
        albedo = mix(albedo, t.rgb, t.a);
    }
    vec3 color = albedo * (ambient + uSunColor * (diffuse * (0.35 + 0.65 * light)));
    // Toys have a soft sheen; the sea a sharper glint and a lighter rim towards the horizon,
    // except on a plain sea (low graphics), shaded as the toys are.
    float water = vWater * uWaterDetail;
    vec3 h = normalize(uSunDirection + v);
    float shininess = mix(24.0, 80.0, water);
    float specular = pow(max(dot(n, h), 0.0), shininess) * mix(0.15, 0.6, water) * light;
    float rim = water * pow(1.0 - max(dot(n, v), 0.0), 4.0) * 0.35;
    color += uSunColor * specular + uFogColor * rim;
    color += vEmission.rgb * vEmission.a;
    float fog = clamp((distance - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
    color = mix(color, uFogColor, fog * fog);
    fragColor = vec4(color, vColor.a);
}
)";

// Location 1 is left out so that the position and the model columns keep the numbers they have in
// kMeshVertex, and one buffer layout can feed both programs. The model matrix must be built and
// applied as it is there, or shadows would drift away from their objects. The offset along the
// normal belongs to the lookup in kMeshVertex and not to this pass. No waves are applied, so a
// mesh with waves would be recorded in its flat shape.
constexpr std::string_view kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;

uniform mat4 uShadowMatrix;

void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    gl_Position = uShadowMatrix * (model * vec4(aPosition, 1.0));
}
)";

// The colour carries no information: what kMeshFragment compares against is the depth that the
// rasteriser takes from gl_Position. As nothing is discarded and no alpha is read, a mesh drawn
// here casts the shadow of its full outline, however transparent its material or texture.
constexpr std::string_view kShadowFragment = R"(
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// A triangle over the whole screen; each pixel looks up its view ray.
constexpr std::string_view kSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    vNdc = p;
    gl_Position = vec4(p, 0.9999, 1.0);
}
)";

// The sky's gradient, the sun's disc and glow, and clouds on a layer high over the sea: value
// noise of three octaves drifting with uCloudDrift, as thick as uCloudCover asks, thinning into
// the haze at the horizon. With uSimpleSky the clouds are an even veil (no noise per pixel).
constexpr std::string_view kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uZenithColor;
uniform vec3 uHorizonColor;
uniform vec3 uBelowColor;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform float uCloudCover;  // 0 clear .. 1 overcast
uniform vec3 uCloudColor;
uniform vec3 uCloudShade;
uniform vec2 uCloudDrift;   // metres the layer has moved
uniform float uSimpleSky;

layout(location = 0) out vec4 fragColor;

float hash(vec2 p) {
    p = fract(p * vec2(0.1031, 0.1030));
    p += dot(p, p.yx + 33.33);
    return fract((p.x + p.y) * p.x);
}

float noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    float a = hash(i);
    float b = hash(i + vec2(1.0, 0.0));
    float c = hash(i + vec2(0.0, 1.0));
    float d = hash(i + vec2(1.0, 1.0));
    return mix(mix(a, b, u.x), mix(c, d, u.x), u.y);
}

void main() {
    vec4 a = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
    vec4 b = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 ray = normalize(b.xyz / b.w - a.xyz / a.w);
    float up = ray.y;
    vec3 color = up >= 0.0 ? mix(uHorizonColor, uZenithColor, pow(up, 0.6))
                           : mix(uHorizonColor, uBelowColor, clamp(-up * 6.0, 0.0, 1.0));
    float sun = max(dot(ray, uSunDirection), 0.0);
    float disc = 1.0 - uCloudCover * 0.9;
    color += uSunColor * (pow(sun, 400.0) * 0.8 * disc + pow(sun, 12.0) * 0.12);
    if (up > 0.0 && uCloudCover > 0.0) {
        float nearHorizon = 1.0 - exp(-up * 9.0);
        float density;
        float thick;
        if (uSimpleSky > 0.5) {
            density = uCloudCover * 0.8;
            thick = uCloudCover;
        } else {
            vec2 p = (ray.xz / max(up, 0.03) * 800.0 + uCloudDrift) / 900.0;
            float n = noise(p) * 0.55 + noise(p * 2.3 + 7.1) * 0.3 + noise(p * 5.1 + 3.7) * 0.15;
            float edge = 1.0 - uCloudCover;
            density = smoothstep(edge - 0.12, edge + 0.22, n) * min(1.0, 0.35 + uCloudCover);
            thick = clamp((n - edge) * 2.5 + uCloudCover * 0.5, 0.0, 1.0);
        }
        vec3 cloud = mix(uCloudColor, uCloudShade, thick);
        cloud += uSunColor * pow(sun, 8.0) * 0.25 * (1.0 - thick);
        color = mix(color, cloud, density * nearHorizon);
    }
    fragColor = vec4(color, 1.0);
}
)";

// Points arrive in world space, so there is no model matrix and no instancing. Location 1 is the
// colour here but the normal in kMeshVertex, which is why lines can't share the meshes' vertex
// layout.
constexpr std::string_view kLineVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Neither light nor fog is applied, so a line keeps its colour at any distance. Its alpha shows
// only if blending is on.
constexpr std::string_view kLineFragment = R"(
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// The interface: rectangles in screen pixels with rounded corners. aShape is the pixel's
// offset from the rectangle's centre and the rectangle's half size; aStyle.x the corner
// radius in pixels and aStyle.y the texture's kind (0 colour pictures, 1 the font's coverage).
constexpr std::string_view kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;
layout(location = 4) in vec2 aStyle;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
out vec4 vShape;
out vec2 vStyle;
void main() {
    vUv = aUv;
    vColor = aColor;
    vShape = aShape;
    vStyle = aStyle;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The rounding uses the signed distance d to the rounded outline, negative inside. With half size
// 50 x 20 and radius 14, the middle of the right edge gives q = (14, -6), d = 0 and half cover;
// the sharp corner gives q = (14, 14), d = 5.8 and none. Because aShape is in pixels, the clamp
// makes an edge one pixel soft. The radius must not exceed either half size, which UiPass::quad
// sees to. A radius of 0 skips all this and leaves the edge hard. Coverage textures scale only the
// alpha, by their red channel, while pictures multiply all four channels.
constexpr std::string_view kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec4 vShape;
in vec2 vStyle;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUv);
    vec4 color = vStyle.y > 0.5 ? vec4(vColor.rgb, vColor.a * t.r) : vColor * t;
    float r = vStyle.x;
    if (r > 0.0) {
        vec2 q = abs(vShape.xy) - vShape.zw + vec2(r);
        float d = length(max(q, vec2(0.0))) + min(max(q.x, q.y), 0.0) - r;
        color.a *= clamp(0.5 - d, 0.0, 1.0);
    }
    fragColor = color;
}
)";

// Particles: one quad (or a small cube) per instance, turned as the kind wants (uFacing as
// ParticleFacing: 0 facing the camera, 1 a streak along the velocity, 2 flat on the water,
// 3 a tumbling card, 4 a tumbling cube) and painted as its shape (uShape as ParticleShape).
// aCorner is the quad's corner in [-0.5, 0.5] (z 0) or the cube's vertex.
constexpr std::string_view kParticleVertex = R"(
layout(location = 0) in vec3 aCorner;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aPositionSize;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aVelocityRotation;

uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
uniform vec3 uCameraPosition;
uniform vec3 uSunDirection;
uniform int uFacing;
uniform float uStretch;

out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
out float vLight;

void main() {
    vec3 centre = aPositionSize.xyz;
    float size = aPositionSize.w;
    float a = aVelocityRotation.w;
    float c = cos(a);
    float s = sin(a);
    vec2 q = vec2(c * aCorner.x - s * aCorner.y, s * aCorner.x + c * aCorner.y);
    vec3 world;
    vLight = 1.0;
    if (uFacing == 0) {
        world = centre + (uCameraRight * q.x + uCameraUp * q.y) * size;
    } else if (uFacing == 1) {
        vec3 v = aVelocityRotation.xyz;
        float speed = length(v);
        vec3 axis = speed > 1e-4 ? v / speed : uCameraUp;
        vec3 side = cross(axis, uCameraPosition - centre);
        side = length(side) > 1e-5 ? normalize(side) : uCameraRight;
        world = centre + side * (aCorner.x * size) + axis * (aCorner.y * (size + speed * uStretch));
    } else if (uFacing == 2) {
        world = centre + vec3(q.x, 0.0, q.y) * size;
    } else {
        float b = a * 0.61 + 1.0;
        float cb = cos(b);
        float sb = sin(b);
        mat3 rx = mat3(1.0, 0.0, 0.0, 0.0, c, s, 0.0, -s, c);
        mat3 ry = mat3(cb, 0.0, -sb, 0.0, 1.0, 0.0, sb, 0.0, cb);
        mat3 r = ry * rx;
        world = centre + r * (aCorner * size);
        float facing = dot(normalize(r * aNormal), uSunDirection);
        vLight = uFacing == 4 ? 0.55 + 0.45 * max(facing, 0.0) : 0.7 + 0.3 * abs(facing);
    }
    vUv = aCorner.xy * 2.0;
    vColor = aColor;
    vWorld = world;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// vUv runs from -1 to 1, so r is 1 where the quad's edges are nearest and about 1.41 in its
// corners, where shapes 0 to 2 have faded to nothing. Shape 0 is a soft ball: r = 0.5 gives 0.75 *
// 0.75 = 0.56 cover. Shape 1 is a whitened core in a halo, and shape 2 a ring that fades out at r
// = 0.66 and 0.98. Other shapes, and cubes, keep full cover. Pixels fainter than about one step of
// an 8-bit channel are discarded, so they write no depth either. The colour is not multiplied by
// the alpha, so the blending has to do that.
constexpr std::string_view kParticleFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
in float vLight;

uniform int uShape;
uniform int uCube;
uniform float uAdditive;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFogRange;

layout(location = 0) out vec4 fragColor;

void main() {
    float r = length(vUv);
    float cover = 1.0;
    vec3 color = vColor.rgb * vLight;
    if (uCube == 0) {
        if (uShape == 0) {
            float d = clamp(1.0 - r * r, 0.0, 1.0);
            cover = d * d;
        } else if (uShape == 1) {
            float core = 1.0 - smoothstep(0.0, 0.45, r);
            float halo = clamp(1.0 - r, 0.0, 1.0);
            cover = max(core, halo * halo * 0.8);
            color = mix(color, vec3(1.0), core * 0.75);
        } else if (uShape == 2) {
            cover = 1.0 - smoothstep(0.04, 0.16, abs(r - 0.82));
        }
    }
    if (cover * vColor.a < 0.004) discard;
    float distance = length(uCameraPosition - vWorld);
    float fog = clamp((distance - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
    fog *= fog;
    // Added light fades out in the fog; laid-over colour turns to the fog's.
    color = uAdditive > 0.5 ? color * (1.0 - fog) : mix(color, uFogColor, fog);
    fragColor = vec4(color, vColor.a * cover);
}
)";

// The string views point at the literals above and copy nothing. Literals and pairs both live as
// long as the program, so views and references to them never dangle.
constexpr ShaderPair kMesh{"mesh", kMeshVertex, kMeshFragment};
constexpr ShaderPair kShadow{"shadow", kShadowVertex, kShadowFragment};
constexpr ShaderPair kSky{"sky", kSkyVertex, kSkyFragment};
constexpr ShaderPair kLine{"line", kLineVertex, kLineFragment};
constexpr ShaderPair kUi{"ui", kUiVertex, kUiFragment};
constexpr ShaderPair kParticle{"particle", kParticleVertex, kParticleFragment};
// A new pair has to be listed here as well as given an accessor, or allShaders will not report it.
constexpr const ShaderPair* kAll[] = {&kMesh, &kShadow, &kSky, &kLine, &kUi, &kParticle};

}  // namespace

// The pairs stay private to this source file and leave it only by reference, through accessors
// such as this one. Callers may keep the reference for as long as they like.
const ShaderPair& meshShader() {
    return kMesh;
}
const ShaderPair& shadowShader() {
    return kShadow;
}
const ShaderPair& skyShader() {
    return kSky;
}
const ShaderPair& lineShader() {
    return kLine;
}
const ShaderPair& uiShader() {
    return kUi;
}
const ShaderPair& particleShader() {
    return kParticle;
}

// Overwrites `count` with the array's length, now 6, and returns its first entry; valid indices
// run from 0 to count - 1. The caller owns nothing and must not free the array.
const ShaderPair* const* allShaders(int& count) {
    count = static_cast<int>(std::size(kAll));
    return kAll;
}

std::string shaderSource(std::string_view body, ShaderStage stage, ShaderDialect dialect) {
    std::string out;
    if (dialect == ShaderDialect::Desktop330) {
        out = "#version 330 core\n";
    } else {
        out = "#version 300 es\n";
        // ES fragment shaders have no default precision for float, and sampler2DShadow has none in
        // either stage, so kMeshFragment would not compile without these lines. Both stages ask
        // for highp because a uniform declared in both, such as the particles' uCameraPosition,
        // must have the same precision in each or the program fails to link.
        out += stage == ShaderStage::Vertex ? "precision highp float;\nprecision highp int;\n"
                                            : "precision highp float;\nprecision highp int;\n"
                                              "precision highp sampler2DShadow;\n";
    }
    out += body;
    return out;
}

}  // namespace tw::gl
