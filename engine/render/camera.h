// Camera: a view of the scene from its object's transform, looking along the transform's
// forward (+z) with +x to the right and +y up, in the game's left-handed coordinates.
// Screen points are in pixels of the current screen (engine/platform/screen.h) with the
// origin at the bottom-left corner, x to the right and y up.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace tw {

class RenderSystem;

class Camera : public Component {
public:
    ~Camera() override;

    // Perspective: the vertical view angle in degrees (kept within (0, 180) when used).
    float fieldOfView = 60.0f;
    // Orthographic cameras see a box instead of a pyramid; orthographicSize is half the
    // view's height in world units.
    bool orthographic = false;
    float orthographicSize = 5.0f;
    // Distances along the view; a far plane not beyond the near one is pushed just past it.
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;

    // The first camera, in the order they were enabled, that is enabled on an active object
    // tagged "MainCamera"; nullptr when there is none (or no Runtime). The frame is drawn
    // from it.
    static Camera* main();

    // The screen's size and shape.
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    // The camera's axes in the world, from its transform.
    Vec3 forward() const;
    Vec3 right() const;
    Vec3 up() const;

    // World to view space: the camera at the origin looking along +z (scale is ignored).
    Mat4 viewMatrix() const;
    // View space to clip space, OpenGL depth range (-1 to 1).
    Mat4 projectionMatrix() const;
    // View space to world: position and rotation of the camera.
    Mat4 cameraToWorldMatrix() const;

    // The ray from the near plane through a screen pixel, along the view (orthographic: along
    // forward). Through the screen's centre it runs along forward().
    Ray screenPointToRay(Vec2 screenPixels) const;
    // x and y: the pixel a world point shows at; z: its distance in front of the camera
    // along forward() (negative behind it, where x and y mean nothing).
    Vec3 worldToScreenPoint(Vec3 worldPoint) const;
    // The world point at pixel (x, y) and distance z in front of the camera along forward();
    // the inverse of worldToScreenPoint.
    Vec3 screenToWorldPoint(Vec3 screenPixelsAndDepth) const;

    void onEnable() override;
    void onDisable() override;

private:
    friend class RenderSystem;
    struct Lens {
        float tanHalfFov;  // perspective
        float halfHeight;  // orthographic
        float nearZ;
        float farZ;
    };
    Lens lens() const;
    // The view-space point at normalised device x, y (-1 to 1) and view depth z.
    Vec3 viewPointAt(Vec2 ndc, float depth, const Lens& lens) const;

    RenderSystem* system_ = nullptr;  // while enabled on an active object
};

}  // namespace tw
