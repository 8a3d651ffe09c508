// The rendering camera: looks along its forward axis (+z unturned) at the world; perspective or orthographic.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/layers.h"
#include "engine/core/math.h"

namespace engine::render {

class Camera : public Component {
public:
    // The camera's mapping between world and screen for one screen size, computed once per use.
    struct Projection {
        Vector3 position;
        Quaternion rotation, inverseRotation;
        bool orthographic = false;
        float tanHalfFov = 0;
        float orthographicSize = 5;
        float aspect = 1;
        Rect pixelRect;
        float nearClip = 0.3f, farClip = 1000;

        // Screen pixels (origin bottom-left) and, in z, the depth along the view axis.
        Vector3 WorldToScreen(Vector3 world) const;
        // A screen point at depth screen.z back into the world.
        Vector3 ScreenToWorld(Vector3 screen) const;
        // Where the ray through the screen point meets the z = 0 plane; false when it never does.
        bool ScreenToPlane(Vector2 screen, Vector3& world) const;
        // World height seen at a depth: 2·d·tan(fov/2), or twice the orthographic size.
        float VisibleHeight(float depth) const;
        float PixelsPerUnit(float depth) const;
    };

    Camera();

    // The first enabled camera tagged "MainCamera"; else the first enabled camera; else null.
    static Camera* Main();
    // Enabled cameras in drawing order (Depth, then the order they were enabled).
    static std::vector<Camera*> AllCameras();

    bool Orthographic() const { return _orthographic; }
    void SetOrthographic(bool v) { _orthographic = v; }
    // Vertical field of view in degrees, kept within 0.01..179.
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees);
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float halfHeight) { _orthographicSize = halfHeight; }
    float NearClipPlane() const { return _near; }
    void SetNearClipPlane(float v) { _near = v; }
    float FarClipPlane() const { return _far; }
    void SetFarClipPlane(float v) { _far = v; }
    // Normalised part of the screen the camera draws to: (0, 0, 1, 1) is all of it.
    Rect ViewportRect() const { return _rect; }
    void SetViewportRect(Rect r) { _rect = r; }
    Color BackgroundColor() const { return _background; }
    void SetBackgroundColor(Color c) { _background = c; }
    // When false the camera draws over what earlier cameras drew.
    bool ClearsBackground() const { return _clear; }
    void SetClearsBackground(bool v) { _clear = v; }
    float Depth() const { return _depth; }
    void SetDepth(float d) { _depth = d; }
    LayerMask CullingMask() const { return _cullingMask; }
    void SetCullingMask(LayerMask m) { _cullingMask = m; }

    Rect PixelRect() const;
    float Aspect() const;
    Projection GetProjection() const;
    Projection GetProjection(Vector2Int screenSize) const;

    Vector3 WorldToScreenPoint(Vector3 world) const { return GetProjection().WorldToScreen(world); }
    Vector3 ScreenToWorldPoint(Vector3 screen) const { return GetProjection().ScreenToWorld(screen); }
    bool ScreenToPlanePoint(Vector2 screen, Vector3& world) const {
        return GetProjection().ScreenToPlane(screen, world);
    }
    // Viewport points are normalised (0..1) within the camera's rectangle; z is the depth.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    float VisibleHeightAt(float depth) const { return GetProjection().VisibleHeight(depth); }

    void OnEnable() override;
    void OnDisable() override;
    uint64_t RegistrationToken() const { return _registration; }
    uint64_t CreationIndex() const { return _creation; }

private:
    bool _orthographic = false;
    float _fieldOfView = 60;
    float _orthographicSize = 5;
    float _near = 0.3f, _far = 1000;
    Rect _rect{0, 0, 1, 1};
    Color _background{0.1f, 0.12f, 0.18f, 1};
    bool _clear = true;
    float _depth = 0;
    LayerMask _cullingMask = LayerMask::All();
    uint64_t _registration = 0;
    uint64_t _creation;
};

}  // namespace engine::render
