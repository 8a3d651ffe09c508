// A tree of interface elements drawn over the world, scaled from a portrait reference resolution.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/platform/pointer_handlers.h"
#include "engine/render/draw_list.h"

namespace engine::ui {

// A root canvas (no canvas above it) covers the screen. Its reference resolution is scaled to the window
// by MatchWidthOrHeight: 0 matches the width, 1 the height, values between blend the two on a log scale;
// elements below it measure reference units. Root canvases draw after the world, lower SortingOrder
// first (ties: the later created on top), and are the pointer targets of their elements.
//
// A canvas below another one only switches its subtree: disabled, the subtree is neither drawn nor hit.
class Canvas : public Component, public platform::IPointerTarget {
public:
    static constexpr Vector2 kDefaultReferenceResolution{1080, 1920};

    // How a root canvas scales its reference resolution to the window. MatchWidthOrHeight blends the
    // width's and the height's scale by MatchWidthOrHeight; Expand takes the smaller scale, so the whole
    // reference rectangle is always on screen (the logical size grows along the other axis); Shrink
    // takes the larger, so the reference rectangle always covers the screen.
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    Vector2 ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(Vector2 r) { _referenceResolution = r; }
    float MatchWidthOrHeight() const { return _match; }
    void SetMatchWidthOrHeight(float m);
    ScreenMatchMode MatchMode() const { return _matchMode; }
    void SetMatchMode(ScreenMatchMode mode) { _matchMode = mode; }

    bool IsRootCanvas() const;
    // The root canvas this one belongs to (itself when root).
    Canvas* RootCanvas();
    // Screen pixels per reference unit (the root's for a nested canvas).
    float ScaleFactor() const;
    // The screen in reference units.
    Vector2 LogicalSize() const;

    // Places the root canvas over the screen and lays out every element below it.
    void UpdateLayout();
    // Appends the drawing of the tree (a root canvas; nested ones draw with their root), laid out first.
    void Draw(render::DrawList& out);
    // The same for a tree laid out since its last change (the interface service's pass, in the frame of
    // its layout).
    void DrawLaidOut(render::DrawList& out);
    // The topmost element under the point that takes pointers, or null.
    GameObject* HitElement(Vector2 screenPoint);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    uint64_t RegistrationToken() const { return _registration; }

    bool PointerHitTest(Vector2 screenPosition) const override;
    int PointerSortingOrder() const override { return _sortingOrder; }
    GameObject* PointerHitObject(Vector2 screenPosition) const override;

private:
    int _sortingOrder = 0;
    Vector2 _referenceResolution = kDefaultReferenceResolution;
    float _match = 0.5f;
    ScreenMatchMode _matchMode = ScreenMatchMode::MatchWidthOrHeight;
    uint64_t _registration = 0;
    bool _placedAsRoot = false;  // its transform carries the screen placement of a root
};

}  // namespace engine::ui
