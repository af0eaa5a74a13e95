/*
 * Draws the world of one frame: sea, meshes, sky and ribbon lines. After init, begin stores the
 * view and empties the lists, the add calls cull and collect into items_, instances_ and
 * lineVertices_, and draw turns these into GL calls. Each item holds what decides its batch and
 * order, and an index to its per-instance data. Draw sorts the items, lays the instance data out
 * in the same order and uploads it once; the shadow map and the colour passes then share that
 * buffer. Unused mesh and texture copies are released only at the end of draw.
 */
#include "engine/render/gl/scene_pass.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/platform/log.h"

namespace tw::gl {

namespace {

constexpr int kInstanceLocation = 2;  // 2..5 the model matrix, 6 colour, 7 glow, 8 uv
// Seven four-float attributes: four matrix columns, then colour, glow and uv. pointInstances walks
// them in this order, so InstanceData has to keep it.
constexpr int kInstanceAttributes = 7;
constexpr float kLargestCaster = 40.0f;  // metres of radius; larger things only receive
// Counted in frames, so about five seconds at 60 frames a second.
constexpr int kKeepUnusedFrames = 300;

// Returns `otherwise` for a vector too short to have a usable direction, which keeps NaNs out of
// the matrices and uniforms.
Vec3 normalizedOr(Vec3 v, Vec3 otherwise) {
    const float length = glm::length(v);
    return length > 1e-6f ? v / length : otherwise;
}

}  // namespace

ScenePass::ScenePass() = default;

ScenePass::~ScenePass() {
    // init creates no buffers when a program fails and abandon zeroes the names, so in both cases
    // there is nothing to delete here.
    if (!ready_) return;
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteBuffers(1, &lineBuffer_);
    glDeleteVertexArrays(1, &lineVao_);
    glDeleteVertexArrays(1, &emptyVao_);
    if (shadowFramebuffer_) glDeleteFramebuffers(1, &shadowFramebuffer_);
    if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
}

bool ScenePass::init(ShaderDialect dialect) {
    // The chain stops at the first program that fails, and the pass then stays not ready: adding
    // and drawing return at once.
    ready_ = mesh_.build(meshShader(), dialect) && shadow_.build(shadowShader(), dialect) &&
             sky_.build(skyShader(), dialect) && line_.build(lineShader(), dialect);
    if (!ready_) return false;
    glGenBuffers(1, &instanceBuffer_);
    instanceCapacity_ = 0;
    glGenVertexArrays(1, &emptyVao_);
    glGenVertexArrays(1, &lineVao_);
    glGenBuffers(1, &lineBuffer_);
    lineCapacity_ = 0;
    // The line layout is recorded once. drawLines may reallocate the storage of lineBuffer_, but
    // the buffer's name stays the same, so this vertex array remains valid.
    glBindVertexArray(lineVao_);
    glBindBuffer(GL_ARRAY_BUFFER, lineBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(LineVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(LineVertex),
                          reinterpret_cast<const void*>(offsetof(LineVertex, color)));
    glBindVertexArray(0);
    // A size of 0 matches no clamped size, and the map itself is made by the first frame that
    // wants shadows.
    shadowSize_ = 0;
    return true;
}

// Makes no GL calls, since the names mean nothing without their context. Afterwards init can build
// everything again.
void ScenePass::abandon() {
    ready_ = false;
    mesh_.abandon();
    shadow_.abandon();
    sky_.abandon();
    line_.abandon();
    meshes_.abandon();
    textures_.abandon();
    instanceBuffer_ = lineBuffer_ = lineVao_ = emptyVao_ = 0;
    shadowTexture_ = shadowFramebuffer_ = 0;
    instanceCapacity_ = lineCapacity_ = 0;
    shadowSize_ = 0;
}

void ScenePass::begin(const FrameView& view) {
    view_ = view;
    viewProjection_ = view.projection * view.view;
    const Mat4 cameraToWorld = glm::inverse(view.view);
    cameraPosition_ = Vec3(cameraToWorld[3]);
    viewForward_ = Vec3(cameraToWorld[2]);
    // Frustum planes (inward), normalised, from the rows of the view-projection.
    const Mat4 m = glm::transpose(viewProjection_);
    // A point is inside a plane when dot(plane.xyz, point) + plane.w is not negative. The near
    // plane is row 3 plus row 2 because clip depth runs from -1 to 1.
    const Vec4 planes[6] = {m[3] + m[0], m[3] - m[0], m[3] + m[1],
                            m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    for (int i = 0; i < 6; ++i) {
        const float length = glm::length(Vec3(planes[i]));
        // Dividing by the normal's length turns the plane test into a distance that can be
        // compared with a radius. A plane without a direction becomes (0, 0, 0, 1), which gives 1
        // everywhere and so culls nothing.
        frustum_[i] = length > 0.0f ? planes[i] / length : Vec4(0.0f, 0.0f, 0.0f, 1.0f);
    }
    items_.clear();
    instances_.clear();
    lineVertices_.clear();
    // Stamps the mesh and texture copies used from now on; draw measures their age against it.
    ++frame_;
}

void ScenePass::addMesh(const Mesh& mesh, const Mat4& localToWorld, const Material& material) {
    // An empty colour list never matches the single matrix, so the material's own colour is used.
    addInstances(mesh, {&localToWorld, 1}, {}, material);
}

// Adds one item for each matrix that is visible and inside the frustum. It needs this frame's
// begin first, as it reads the frustum, the camera and the frame number.
void ScenePass::addInstances(const Mesh& mesh, std::span<const Mat4> localToWorld,
                             std::span<const Color> colors, const Material& material) {
    if (!ready_ || mesh.triangleCount() == 0 || localToWorld.empty()) return;
    const MaterialStyle style = styleOf(material);
    // Colours count only when there is exactly one per matrix; with any other number they are
    // ignored and the material's colour applies to all.
    const bool tinted = colors.size() == localToWorld.size();
    // Leaves before the mesh or texture is uploaded. A glowing material is kept even at zero
    // alpha.
    if (!tinted && style.color.a <= 0.001f && style.emission.a == 0.0f) return;
    const int index = meshes_.get(mesh, frame_);
    const float meshRadius = meshes_.at(index).radius;
    const GLuint texture = style.texture ? textures_.get(*style.texture, frame_) : 0;
    for (std::size_t i = 0; i < localToWorld.size(); ++i) {
        const Mat4& model = localToWorld[i];
        const Vec4 color = tinted ? colors[i] : style.color;
        // With a colour per instance, visibility is decided one by one, so a faded instance drops
        // out without hiding the rest.
        if (tinted && color.a <= 0.001f && style.emission.a == 0.0f) continue;
        // The largest axis scale keeps the sphere around an unevenly stretched mesh: scales of 1,
        // 2 and 3 with a mesh radius of 2 give 6.
        const float scale = std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])),
                                      glm::length(Vec3(model[2]))});
        const Vec3 centre = Vec3(model[3]);
        float radius = meshRadius * scale;
        // Waves lift the surface beyond the flat mesh, so the sphere grows by the sum of the
        // amplitudes and by the gap to the sea's base height. Amplitudes 1 and 0.5, a base of 0
        // and a centre at y = 2 add 3.5; without it the sea could vanish at the screen's edge.
        if (style.waves) {
            for (const SeaWave& w : style.waves->waves)
                radius += std::abs(w.amplitudeMeters);
            radius += std::abs(style.waves->baseHeightMeters - centre.y);
        }
        // Outside means wholly behind at least one plane. Objects near a corner may be kept
        // although they are not visible, which costs a little drawing but loses nothing.
        bool outside = false;
        for (const Vec4& plane : frustum_)
            outside = outside || glm::dot(Vec3(plane), centre) + plane.w < -radius;
        if (outside) continue;
        Item item;
        item.mesh = index;
        item.waves = style.waves;
        item.texture = texture;
        item.transparent = tinted ? color.a < 0.999f : style.transparent;
        // The scaled radius counts: a mesh of radius 10 at scale 5 is 50 metres and casts nothing.
        item.castsShadow = !style.waves && radius < kLargestCaster && !item.transparent;
        // Distance along the view direction, not straight to the camera; it orders the transparent
        // items.
        item.depth = glm::dot(centre - cameraPosition_, viewForward_);
        // Taken before the push below, so it is the index this item's data will get. draw
        // renumbers it after sorting.
        item.instance = static_cast<int>(instances_.size());
        items_.push_back(item);
        InstanceData data;
        std::memcpy(data.model, glm::value_ptr(model), sizeof data.model);
        data.color = color;
        data.emission = style.emission;
        data.uv = style.uvTransform;
        instances_.push_back(data);
    }
}

// Turns a polyline into a flat ribbon facing the camera, as two triangles per segment, so four
// points give 18 vertices. The width runs from startWidth to endWidth by distance along the line,
// not by point count.
void ScenePass::addLine(std::span<const Vec3> points, const LineStyle& style) {
    if (!ready_ || points.size() < 2) return;
    float total = 0.0f;
    for (std::size_t i = 1; i < points.size(); ++i)
        total += glm::distance(points[i - 1], points[i]);
    std::vector<Vec3> left(points.size()), right(points.size());
    float along = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i > 0) along += glm::distance(points[i - 1], points[i]);
        // The tangent spans both neighbours, so the ribbon bends evenly at inner points; the end
        // points use their one segment.
        const Vec3 before = points[i > 0 ? i - 1 : i];
        const Vec3 after = points[i + 1 < points.size() ? i + 1 : i];
        const Vec3 tangent = normalizedOr(after - before, Vec3(1.0f, 0.0f, 0.0f));
        const Vec3 toCamera = cameraPosition_ - points[i];
        // At right angles to both the line and the view ray, so the ribbon shows its full width. A
        // line pointing straight at the camera has no such direction and falls back to y.
        const Vec3 side = normalizedOr(glm::cross(tangent, toCamera), Vec3(0.0f, 1.0f, 0.0f));
        const float t = total > 0.0f ? along / total : 0.0f;
        // From width 2 to width 4, a point halfway along has t = 0.5 and a half width of 1.5.
        const float half = 0.5f * (style.startWidth + (style.endWidth - style.startWidth) * t);
        left[i] = points[i] - side * half;
        right[i] = points[i] + side * half;
    }
    // Neighbouring segments share their left and right points, so the ribbon has no gaps at the
    // joints.
    for (std::size_t i = 1; i < points.size(); ++i) {
        for (const Vec3& p :
             {left[i - 1], right[i - 1], right[i], left[i - 1], right[i], left[i]}) {
            lineVertices_.push_back({p, style.color});
        }
    }
}

// Makes the bound vertex array read its instance data from firstInstance on. The caller binds the
// vertex array first, and does this for every batch because mesh copies are shared and the offset
// changes.
void ScenePass::pointInstances(int firstInstance) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(InstanceData));
    const std::size_t base = static_cast<std::size_t>(firstInstance) * sizeof(InstanceData);
    for (int i = 0; i < kInstanceAttributes; ++i) {
        const GLuint location = static_cast<GLuint>(kInstanceLocation + i);
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(
            location, 4, GL_FLOAT, GL_FALSE, stride,
            reinterpret_cast<const void*>(base + static_cast<std::size_t>(i) * 16));
        glVertexAttribDivisor(location, 1);
    }
}

// Packs each wave as unit direction, amplitude and wave number (2 pi over the wavelength), so a
// wavelength of 10 metres gives about 0.63. The arrays have room for three waves. The program must
// be in use, since glUniform writes to the current one.
void ScenePass::setWaveUniforms(GlProgram& program, const SeaWaves* waves) {
    float packed[12] = {};
    float speeds[3] = {};
    int count = 0;
    if (waves) {
        for (const SeaWave& w : waves->waves) {
            // Skipped exactly where seaWaveHeight skips a wave.
            if (w.amplitudeMeters == 0.0f || w.wavelengthMeters <= 0.0f) continue;
            const float length =
                std::sqrt(w.direction.x * w.direction.x + w.direction.y * w.direction.y);
            if (length == 0.0f) continue;
            // Written at count, not at the wave's own index, so skipped waves leave no holes and
            // speeds stay in step with packed.
            packed[count * 4 + 0] = w.direction.x / length;
            packed[count * 4 + 1] = w.direction.y / length;
            packed[count * 4 + 2] = w.amplitudeMeters;
            packed[count * 4 + 3] = 6.2831853f / w.wavelengthMeters;
            speeds[count] = w.speedMetersPerSecond;
            ++count;
        }
        // A sea with no waves left still sits at its height.
        if (count == 0) {
            // Sends one wave with a valid direction and zero amplitude. A count of 0 is thus kept
            // for meshes that have no wave set at all.
            count = 1;
            packed[0] = 1.0f;
        }
    }
    program.set("uWaveCount", count);
    glUniform4fv(program.location("uWaves"), 3, packed);
    glUniform1fv(program.location("uWaveSpeed"), 3, speeds);
    program.set("uWaveBase", waves ? waves->baseHeightMeters : 0.0f);
}

// Draws the items in the order given, merging neighbours where it can. Their instance numbers must
// already refer to the uploaded buffer. The shadow pass turns setWaves off, which skips the wave,
// texture and bounds uniforms.
void ScenePass::drawItems(std::span<const Item> items, GlProgram& program, FrameStats* stats,
                          bool setWaves) {
    std::size_t i = 0;
    const SeaWaves* currentWaves = nullptr;
    GLuint currentTexture = 0;
    // Forces the first batch to set its uniforms; null waves and texture 0 are real values, so the
    // starting values alone could look like a match.
    bool first = true;
    while (i < items.size()) {
        std::size_t j = i + 1;
        // Consecutive instances of one mesh, one wave set and one texture draw together.
        while (j < items.size() && items[j].mesh == items[i].mesh &&
               items[j].waves == items[i].waves && items[j].texture == items[i].texture &&
               items[j].instance == items[j - 1].instance + 1) {
            ++j;
        }
        const GpuMesh& m = meshes_.at(items[i].mesh);
        if (setWaves) {
            if (first || items[i].waves != currentWaves) {
                setWaveUniforms(program, items[i].waves);
                currentWaves = items[i].waves;
            }
            // Binds to whichever texture unit is active, so unit 0 has to be selected before the
            // call.
            if (first || items[i].texture != currentTexture) {
                program.set("uTextured", items[i].texture ? 1.0f : 0.0f);
                glBindTexture(GL_TEXTURE_2D, items[i].texture);
                currentTexture = items[i].texture;
            }
            program.set("uBoundsMin", m.boundsMin);
            // A flat mesh has no extent along one axis; the floor keeps the size from being zero.
            program.set("uBoundsSize", glm::max(m.boundsMax - m.boundsMin, Vec3(1e-4f)));
            first = false;
        }
        glBindVertexArray(m.vao);
        pointInstances(items[i].instance);
        const auto count = static_cast<GLsizei>(j - i);
        glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr, count);
        if (stats) {
            ++stats->drawCalls;
            stats->instances += count;
            // Ten boxes of 36 indices count as 120 triangles.
            stats->triangles += count * m.indexCount / 3;
        }
        i = j;
    }
    glBindVertexArray(0);
}

// Makes the depth texture and its framebuffer, or keeps the present ones while the size is
// unchanged. Returns false when GL refuses the combination. It leaves framebuffer 0 bound after
// building.
bool ScenePass::ensureShadowMap() {
    const int size = std::clamp(lighting.shadowMapSize, 256, 4096);
    if (shadowTexture_ && shadowSize_ == size) return true;
    if (shadowFramebuffer_) glDeleteFramebuffers(1, &shadowFramebuffer_);
    if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
    glGenTextures(1, &shadowTexture_);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Comparison mode makes a lookup return the result of a depth test instead of the depth, and
    // linear filtering can then blend neighbouring results.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    // There is no colour attachment, so drawing to and reading from colour are switched off.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        log::warn("renderer: no shadow map on this GL; drawing without shadows");
        glDeleteFramebuffers(1, &shadowFramebuffer_);
        glDeleteTextures(1, &shadowTexture_);
        shadowFramebuffer_ = shadowTexture_ = 0;
        // shadowsWanted now returns false, so the failed build and its warning are not repeated
        // every frame.
        lighting.shadowMapSize = 0;
        return false;
    }
    shadowSize_ = size;
    return true;
}

bool ScenePass::shadowsWanted() const {
    return view_.graphics.shadows && lighting.shadowMapSize > 0;
}

// Renders the casters' depth as seen from the sun and leaves in shadowMatrix_ the transform from
// the world to the map. Needs the sorted instances uploaded, and resets the framebuffer and
// viewport before it returns.
void ScenePass::drawShadowMap(FrameStats& stats) {
    if (!ensureShadowMap()) {
        shadowMatrix_ = Mat4(0.0f);
        return;
    }
    const Vec3 sun = normalizedOr(view_.sky.sunDirection, Vec3(0.0f, 1.0f, 0.0f));
    const Vec3 forward = normalizedOr(Vec3(glm::inverse(view_.view)[2]), Vec3(0.0f, 0.0f, 1.0f));
    const float radius = std::max(lighting.shadowRadius, 1.0f);
    // Moves the covered square ahead of the camera, since little behind it is seen: a radius of 50
    // puts the centre 30 metres in front.
    Vec3 focus = cameraPosition_ + forward * (radius * 0.6f);
    // With the sun almost overhead, y is nearly parallel to the view direction and lookAt could
    // not build its axes, so z takes over.
    const Vec3 up = std::abs(sun.y) > 0.99f ? Vec3(0.0f, 0.0f, 1.0f) : Vec3(0.0f, 1.0f, 0.0f);
    Mat4 lightView = glm::lookAtLH(focus + sun * 200.0f, focus, up);
    // Whole texels only, so shadows do not crawl as the camera moves.
    const float texel = 2.0f * radius / static_cast<float>(shadowSize_);
    // Shifts the light's view so the world origin falls on a whole texel. With texels of 0.5 and
    // an origin at 10.3, the nearest multiple is 10.5, so everything moves by 0.2.
    Vec4 origin = lightView * Vec4(0.0f, 0.0f, 0.0f, 1.0f);
    lightView =
        glm::translate(Mat4(1.0f), Vec3(std::round(origin.x / texel) * texel - origin.x,
                                        std::round(origin.y / texel) * texel - origin.y, 0.0f)) *
        lightView;
    // The sun's eye is 200 metres from the focus, so this depth range reaches 199 metres towards
    // the sun and 200 beyond the focus.
    shadowMatrix_ = glm::orthoLH_NO(-radius, radius, -radius, radius, 1.0f, 400.0f) * lightView;

    std::vector<Item> casters;
    casters.reserve(items_.size());
    for (const Item& item : items_) {
        if (item.castsShadow) casters.push_back(item);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glViewport(0, 0, shadowSize_, shadowSize_);
    // The nearest caster along each of the sun's rays is what the map keeps: without the
    // depth test every caster would overwrite the last, and the map would hold nothing useful.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glClearDepthf(1.0f);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE);
    // Pushes the stored depths slightly away from the sun, so lit surfaces do not shadow
    // themselves in stripes.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    shadow_.use();
    shadow_.set("uShadowMatrix", shadowMatrix_);
    FrameStats shadowStats;
    drawItems(casters, shadow_, &shadowStats, false);
    // Only the draw calls are added, so instances and triangles are not counted a second time for
    // shadows.
    stats.drawCalls += shadowStats.drawCalls;
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, view_.width, view_.height);
}

// Fills the screen behind everything. It neither tests nor writes depth, so the meshes drawn next
// cover it wherever they are.
void ScenePass::drawSky() {
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    sky_.use();
    sky_.set("uInverseViewProjection", glm::inverse(viewProjection_));
    sky_.set("uZenithColor", view_.sky.zenithColor);
    sky_.set("uHorizonColor", view_.sky.horizonColor);
    sky_.set("uBelowColor", view_.sky.belowHorizonColor);
    sky_.set("uSunDirection", normalizedOr(view_.sky.sunDirection, Vec3(0.0f, 1.0f, 0.0f)));
    sky_.set("uSunColor", view_.sky.sunColor);
    sky_.set("uCloudCover", std::clamp(view_.sky.cloudCover, 0.0f, 1.0f));
    sky_.set("uCloudColor", view_.sky.cloudColor);
    sky_.set("uCloudShade", view_.sky.cloudShadeColor);
    // Wrapped at 50000 so the drift stays small enough for float precision in a long session.
    sky_.set("uCloudDrift",
             Vec2(std::fmod(view_.timeSeconds * view_.sky.cloudSpeed, 50000.0f), 0.0f));
    sky_.set("uSimpleSky", view_.graphics.simpleSky ? 1.0f : 0.0f);
    // No attributes are enabled here, so the shader has to make the three corners itself; a vertex
    // array is still bound because core GL requires one for drawing.
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}

// Runs last, with the depth test still on from draw, so meshes in front hide the ribbons.
void ScenePass::drawLines(FrameStats& stats) {
    if (lineVertices_.empty()) return;
    const auto bytes = static_cast<GLsizeiptr>(lineVertices_.size() * sizeof(LineVertex));
    glBindBuffer(GL_ARRAY_BUFFER, lineBuffer_);
    if (bytes > lineCapacity_) {
        lineCapacity_ = std::max(bytes, lineCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, lineCapacity_, nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, lineVertices_.data());
    line_.use();
    line_.set("uViewProjection", viewProjection_);
    // A ribbon's winding depends on how it lies to the camera, so culling could remove parts of
    // it.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(lineVao_);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(lineVertices_.size()));
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    ++stats.drawCalls;
}

void ScenePass::draw(FrameStats& stats) {
    if (!ready_) return;
    glViewport(0, 0, view_.width, view_.height);
    glClearColor(view_.sky.horizonColor.r, view_.sky.horizonColor.g, view_.sky.horizonColor.b,
                 1.0f);
    glClearDepthf(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // Opaque batches by shadow, wave set and mesh; then the transparent ones far to near.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        // False sorts before true, which puts every opaque item ahead of the transparent ones and
        // lets draw split the list at one index.
        if (a.transparent != b.transparent) return b.transparent;
        if (a.transparent) return a.depth > b.depth;
        if (a.waves != b.waves) return a.waves < b.waves;
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        if (a.texture != b.texture) return a.texture < b.texture;
        // Casters come first within a group, so their instance numbers stay consecutive once the
        // shadow pass filters out the others, and they still merge.
        return a.castsShadow > b.castsShadow;
    });
    // drawItems merges only consecutive instance numbers, so the data is copied into sorted order
    // and each item renumbered. This must happen before the upload and before the shadow map,
    // which reads the same buffer.
    sorted_.resize(instances_.size());
    for (std::size_t i = 0; i < items_.size(); ++i) {
        sorted_[i] = instances_[static_cast<std::size_t>(items_[i].instance)];
        items_[i].instance = static_cast<int>(i);
    }
    const auto bytes = static_cast<GLsizeiptr>(sorted_.size() * sizeof(InstanceData));
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    if (bytes > instanceCapacity_) {
        instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, instanceCapacity_, nullptr, GL_STREAM_DRAW);
    }
    if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, sorted_.data());

    const bool shadows = shadowsWanted() && !items_.empty();
    if (shadows) {
        drawShadowMap(stats);
    } else {
        // Clears the last matrix, so a stale one from a frame with shadows is not sent to the mesh
        // program.
        shadowMatrix_ = Mat4(0.0f);
    }
    drawSky();

    // With no transparent items this equals items_.size(), and the second pass is skipped.
    const auto firstTransparent = static_cast<std::size_t>(
        std::find_if(items_.begin(), items_.end(), [](const Item& i) { return i.transparent; }) -
        items_.begin());
    const std::span<const Item> all(items_);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // the game's front faces are clockwise in its left-handed world
    mesh_.use();
    mesh_.set("uViewProjection", viewProjection_);
    mesh_.set("uShadowMatrix", shadowMatrix_);
    mesh_.set("uTime", view_.timeSeconds);
    mesh_.set("uSunDirection", normalizedOr(view_.sky.sunDirection, Vec3(0.0f, 1.0f, 0.0f)));
    mesh_.set("uSunColor", view_.sky.sunColor);
    mesh_.set("uSkyAmbient", view_.sky.skyAmbient);
    mesh_.set("uGroundAmbient", view_.sky.groundAmbient);
    mesh_.set("uCameraPosition", cameraPosition_);
    mesh_.set("uFogColor", view_.sky.horizonColor);
    mesh_.set("uFogRange", Vec2(view_.sky.fogStart, view_.sky.fogEnd));
    // Checked again because drawShadowMap can fail and leave no texture.
    const bool shadowed = shadows && shadowTexture_ && shadowSize_ > 0;
    mesh_.set("uShadowOn", shadowed ? 1.0f : 0.0f);
    mesh_.set("uShadowRadius", view_.graphics.shadowTaps >= 9 ? 1 : 0);
    mesh_.set("uWaterDetail", view_.graphics.simpleSea ? 0.0f : 1.0f);
    // The floor of 1 avoids dividing by zero before any map has been made.
    mesh_.set("uShadowTexel", Vec2(1.0f / static_cast<float>(std::max(shadowSize_, 1))));
    // Two of the map's texels, in metres.
    mesh_.set("uShadowNormalOffset", 4.0f * std::max(lighting.shadowRadius, 1.0f) /
                                         static_cast<float>(std::max(shadowSize_, 1)));
    mesh_.set("uShadowMap", 1);
    mesh_.set("uTexture", 0);
    // The map goes on unit 1, and unit 0 is made active again because drawItems binds the material
    // textures there.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glActiveTexture(GL_TEXTURE0);
    drawItems(all.subspan(0, firstTransparent), mesh_, &stats, true);
    if (firstTransparent < items_.size()) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent items are still hidden by opaque ones, but do not write depth, so they
        // cannot block what is blended after them.
        glDepthMask(GL_FALSE);
        drawItems(all.subspan(firstTransparent), mesh_, &stats, true);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    drawLines(stats);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    // Waits until all drawing is done, because items hold mesh indices that are stable only until
    // a release.
    meshes_.release(frame_ - kKeepUnusedFrames);
    textures_.release(frame_ - kKeepUnusedFrames);
}

}  // namespace tw::gl
