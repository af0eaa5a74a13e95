/*
 * Builds the camera's view and projection matrices and converts points between screen pixels and
 * the world. The public lens fields can hold unusable values, so lens() corrects them on each use,
 * and both the projection matrix and the pixel-to-world path start from its result. That path runs
 * from pixel to normalised device x and y, to a view-space point at some depth, to the world;
 * worldToScreenPoint goes the other way through the two matrices.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/runtime.h"
#include "engine/platform/screen.h"
#include "engine/render/render_system.h"

namespace tw {

namespace {
constexpr float kMinNear = 1e-4f;
constexpr float kMinDepthRange = 1e-3f;
}  // namespace

Camera::~Camera() {
    if (system_) system_->remove(*this);
}

Camera* Camera::main() {
    if (!Runtime::exists()) return nullptr;
    const RenderSystem* rs = runtime().findSystem<RenderSystem>();
    return rs ? rs->mainCamera() : nullptr;
}

int Camera::pixelWidth() const {
    return screen::width();
}

int Camera::pixelHeight() const {
    return screen::height();
}

float Camera::aspect() const {
    // Cast before dividing: as integers 1920 / 1080 would give 1.
    return static_cast<float>(screen::width()) / static_cast<float>(screen::height());
}

Vec3 Camera::forward() const {
    return transform().forward();
}

Vec3 Camera::right() const {
    return transform().right();
}

Vec3 Camera::up() const {
    return transform().up();
}

Camera::Lens Camera::lens() const {
    // Settings that would make a singular projection are pulled back to the nearest sound one.
    const float fov = std::isfinite(fieldOfView) ? std::clamp(fieldOfView, 0.01f, 179.0f) : 60.0f;
    const float size = std::isfinite(orthographicSize) && std::abs(orthographicSize) > 1e-5f
                           ? std::abs(orthographicSize)
                           : 1e-5f;
    float nearZ = std::isfinite(nearClipPlane) ? nearClipPlane : 0.3f;
    // Perspective divides by depth, so its near plane must stay in front of the eye; an
    // orthographic one may be zero or negative.
    if (!orthographic) nearZ = std::max(nearZ, kMinNear);
    float farZ = std::isfinite(farClipPlane) ? farClipPlane : 1000.0f;
    // Must follow the near correction: near 10 with far 5 gives far 10.001.
    farZ = std::max(farZ, nearZ + kMinDepthRange);
    return {std::tan(glm::radians(fov) * 0.5f), size, nearZ, farZ};
}

Mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    // Position and rotation alone, as in cameraToWorldMatrix, so the two stay inverses of each
    // other.
    const Vec3 eye = t.position();
    const Quat r = t.rotation();
    return glm::lookAtLH(eye, eye + r * kVecForward, r * kVecUp);
}

Mat4 Camera::projectionMatrix() const {
    const Lens l = lens();
    if (orthographic) {
        const float halfWidth = l.halfHeight * aspect();
        return glm::orthoLH_NO(-halfWidth, halfWidth, -l.halfHeight, l.halfHeight, l.nearZ, l.farZ);
    }
    return glm::perspectiveLH_NO(2.0f * std::atan(l.tanHalfFov), aspect(), l.nearZ, l.farZ);
}

Mat4 Camera::cameraToWorldMatrix() const {
    const Transform& t = transform();
    return glm::translate(Mat4{1.0f}, t.position()) * glm::mat4_cast(t.rotation());
}

Vec3 Camera::viewPointAt(Vec2 ndc, float depth, const Lens& l) const {
    // A perspective view widens with depth: at 60 degrees and depth 10 the half height is about
    // 5.77. An orthographic one stays the same.
    const float halfHeight = orthographic ? l.halfHeight : depth * l.tanHalfFov;
    return {ndc.x * halfHeight * aspect(), ndc.y * halfHeight, depth};
}

namespace {
Vec2 toNdc(Vec2 pixels) {
    // On a 1920-pixel-wide screen, x of 0, 960 and 1920 becomes -1, 0 and 1.
    return {2.0f * pixels.x / static_cast<float>(screen::width()) - 1.0f,
            2.0f * pixels.y / static_cast<float>(screen::height()) - 1.0f};
}
}  // namespace

Ray Camera::screenPointToRay(Vec2 screenPixels) const {
    const Lens l = lens();
    const Vec2 ndc = toNdc(screenPixels);
    const Mat4 toWorld = cameraToWorldMatrix();
    const Vec3 onNear = viewPointAt(ndc, l.nearZ, l);
    Ray ray;
    ray.origin = Vec3(toWorld * Vec4(onNear, 1.0f));
    // In view space the eye is the origin, so the near point is also the direction to it; w = 0
    // rotates it without adding the camera's position.
    ray.direction = orthographic ? forward() : glm::normalize(Vec3(toWorld * Vec4(onNear, 0.0f)));
    return ray;
}

Vec3 Camera::worldToScreenPoint(Vec3 worldPoint) const {
    const Vec4 view = viewMatrix() * Vec4(worldPoint, 1.0f);
    const Vec4 clip = projectionMatrix() * view;
    // A point in the camera's own plane has no pixel; keep the division finite.
    const float w = std::abs(clip.w) > 1e-7f ? clip.w : std::copysign(1e-7f, clip.w);
    const Vec2 ndc{clip.x / w, clip.y / w};
    return {(ndc.x + 1.0f) * 0.5f * static_cast<float>(screen::width()),
            (ndc.y + 1.0f) * 0.5f * static_cast<float>(screen::height()), view.z};
}

Vec3 Camera::screenToWorldPoint(Vec3 screenPixelsAndDepth) const {
    // The depth is used as given, not clamped to the clip planes; in perspective, depth 0 gives
    // the camera's own position.
    const Vec3 p = viewPointAt(toNdc(Vec2(screenPixelsAndDepth)), screenPixelsAndDepth.z, lens());
    return Vec3(cameraToWorldMatrix() * Vec4(p, 1.0f));
}

void Camera::onEnable() {
    gameObject().scene().runtime().system<RenderSystem>().add(*this);
}

void Camera::onDisable() {
    if (system_) system_->remove(*this);
}

}  // namespace tw
