// Canvas scaling, layout of its tree, drawing in hierarchy order and hit tests of its elements.
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/platform/event_system.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_controller.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_node.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

namespace {

template <class T>
T* EnabledOn(const GameObject& go) {
    for (auto& c : go.Components())
        if (auto* t = dynamic_cast<T*>(c.get()); t && c->Enabled() && !c->IsDestroyRequested()) return t;
    return nullptr;
}

// What the walk carries down the tree.
struct WalkState {
    GraphicContext ctx;
    bool clipped = false;
    Rect clip;  // screen pixels, when clipped
};

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.XMin(), b.XMin()), y0 = std::max(a.YMin(), b.YMin());
    float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
    return Rect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

bool ClosedContains(const Rect& r, Vector2 p) {
    return p.x >= r.XMin() && p.x <= r.XMax() && p.y >= r.YMin() && p.y <= r.YMax();
}

// Visits the shown part of the tree in drawing order (parents before children, siblings in order).
// visit(go, state) sees the state of the element (its group's alpha applied, the masks above it) and
// may refuse the subtree by returning false.
template <class Visit>
void Walk(Transform& t, bool isRoot, WalkState state, Visit&& visit) {
    GameObject& go = t.GetGameObject();
    if (go.IsDestroyRequested() || !go.ActiveInHierarchy()) return;
    if (!isRoot)
        if (auto* nested = go.GetComponent<Canvas>(); nested && !nested->Enabled()) return;
    if (auto* group = EnabledOn<CanvasGroup>(go)) state.ctx.alpha *= group->Alpha();
    if (!visit(go, state)) return;
    if (EnabledOn<RectMask>(go)) {
        if (auto* node = go.GetComponent<RectNode>()) {
            Rect r = node->ScreenRect();
            state.clip = state.clipped ? Intersect(state.clip, r) : r;
            state.clipped = true;
            // Nothing below a collapsed mask shows or catches pointers (an empty clip would mean the
            // whole screen to the backends).
            if (state.clip.width <= 0 || state.clip.height <= 0) return;
        }
    }
    auto children = t.Children();  // an element's drawing may not re-parent, but stay safe
    for (Transform* child : children) Walk(*child, false, state, visit);
}

std::vector<ILayoutController*> LayoutControllersOn(const GameObject& go) {
    std::vector<ILayoutController*> out;
    for (auto& c : go.Components())
        if (auto* l = dynamic_cast<ILayoutController*>(c.get());
            l && c->Enabled() && !c->IsDestroyRequested())
            out.push_back(l);
    return out;
}

std::vector<Graphic*> GraphicsOn(const GameObject& go) {
    std::vector<Graphic*> out;
    for (auto& c : go.Components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && c->Enabled() && !c->IsDestroyRequested())
            out.push_back(g);
    return out;
}

}  // namespace

void Canvas::SetMatchWidthOrHeight(float m) {
    _match = m >= 0 ? std::min(m, 1.0f) : 0.0f;
}

bool Canvas::IsRootCanvas() const {
    for (Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (t->GetGameObject().GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    for (Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (auto* c = t->GetGameObject().GetComponent<Canvas>()) root = c;
    return root;
}

float Canvas::ScaleFactor() const {
    if (!IsRootCanvas()) return const_cast<Canvas*>(this)->RootCanvas()->ScaleFactor();
    float w = static_cast<float>(platform::Screen::Width()),
          h = static_cast<float>(platform::Screen::Height());
    Vector2 ref = _referenceResolution;
    if (w <= 0 || h <= 0 || ref.x <= 0 || ref.y <= 0) return 1;
    float sw = w / ref.x, sh = h / ref.y;
    if (_matchMode == ScreenMatchMode::Expand) return std::min(sw, sh);
    if (_matchMode == ScreenMatchMode::Shrink) return std::max(sw, sh);
    if (_match <= 0) return sw;
    if (_match >= 1) return sh;
    return std::exp2(std::log2(sw) + (std::log2(sh) - std::log2(sw)) * _match);
}

Vector2 Canvas::LogicalSize() const {
    float s = ScaleFactor();
    return {static_cast<float>(platform::Screen::Width()) / s,
            static_cast<float>(platform::Screen::Height()) / s};
}

void Canvas::Awake() {
    if (!GetComponent<RectNode>()) GetGameObject().AddComponent<RectNode>();
    platform::EventSystem::Current();
    UISystem::Current();
}

void Canvas::OnEnable() {
    _registration = UISystem::Current().AddCanvas(*this);
    UpdateLayout();  // elements made right after the canvas find it in place
}

void Canvas::OnDisable() {
    _registration = 0;
}

void Canvas::UpdateLayout() {
    Canvas* root = RootCanvas();
    if (root != this) {
        root->UpdateLayout();
        return;
    }
    Transform& t = GetTransform();
    float s = ScaleFactor();
    Vector3 center{static_cast<float>(platform::Screen::Width()) * 0.5f,
                   static_cast<float>(platform::Screen::Height()) * 0.5f, 0};
    if (t.Position() != center) t.SetPosition(center);
    if (t.Rotation() != Quaternion()) t.SetRotation(Quaternion());
    if (t.LocalScale() != Vector3{s, s, 1}) t.SetLocalScale({s, s, 1});
    if (auto* node = GetComponent<RectNode>(); node && node->Pivot() != Vector2{0.5f, 0.5f})
        node->SetPivot({0.5f, 0.5f});
    // Every element, shown or not, so one activated later stands in place at once.
    _placedAsRoot = true;
    // Each element's size is worked out once, from its parent's, as the walk goes down (after the
    // element's controllers, which may size it to its content).
    auto layout = [](auto& self, Transform& tr, const RectNode* parent, Vector2 parentSize) -> void {
        // A screen made on its own and then put under this canvas drops its root placement.
        if (auto* nested = tr.GetGameObject().GetComponent<Canvas>(); nested && nested->_placedAsRoot) {
            tr.SetLocalRotation(Quaternion());
            tr.SetLocalScale({1, 1, 1});
            nested->_placedAsRoot = false;
        }
        GameObject& go = tr.GetGameObject();
        RectNode* node = go.GetComponent<RectNode>();
        if (node) node->PlaceIn(parent, parentSize);
        auto controllers = LayoutControllersOn(go);
        for (ILayoutController* c : controllers) c->BeforeChildren();
        const Vector2 size = node ? node->SizeIn(parentSize) : Vector2{};
        for (Transform* child : tr.Children()) self(self, *child, node, size);
        for (ILayoutController* c : controllers) c->AfterChildren();
    };
    const RectNode* rootNode = GetComponent<RectNode>();
    const Vector2 rootSize = rootNode ? LogicalSize() : Vector2{};
    for (Transform* child : t.Children()) layout(layout, *child, rootNode, rootSize);
}

void Canvas::Draw(render::DrawList& out) {
    if (!IsRootCanvas()) return;
    UpdateLayout();
    DrawLaidOut(out);
}

void Canvas::DrawLaidOut(render::DrawList& out) {
    if (!IsRootCanvas()) return;
    bool clipped = false;  // the clip last given to the list
    Rect clip;
    Walk(GetTransform(), true, WalkState{}, [&](GameObject& go, const WalkState& s) {
        if (!(s.ctx.alpha > 0)) return true;
        auto graphics = GraphicsOn(go);  // a snapshot: drawing may add a missing rect node
        if (graphics.empty()) return true;
        if (s.clipped != clipped || (s.clipped && !(s.clip == clip))) {
            out.Clip(s.clipped ? s.clip : Rect{});
            clipped = s.clipped;
            clip = s.clip;
        }
        for (Graphic* g : graphics) Engine::Guard([&] { g->Emit(s.ctx, out); }, "interface element");
        return true;
    });
    if (clipped) out.Clip({});
}

GameObject* Canvas::HitElement(Vector2 p) {
    if (!IsRootCanvas() || !IsActiveAndEnabled()) return nullptr;
    UpdateLayout();
    GameObject* hit = nullptr;
    Walk(GetTransform(), true, WalkState{}, [&](GameObject& go, const WalkState& s) {
        if (auto* group = EnabledOn<CanvasGroup>(go); group && !group->BlocksRaycasts()) return false;
        if (s.clipped && !ClosedContains(s.clip, p)) return true;
        for (Graphic* g : GraphicsOn(go))
            if (g->RaycastTarget() && g->HitTest(p)) hit = &go;
        return true;
    });
    return hit;
}

bool Canvas::PointerHitTest(Vector2 p) const {
    return const_cast<Canvas*>(this)->HitElement(p) != nullptr;
}

GameObject* Canvas::PointerHitObject(Vector2 p) const {
    return const_cast<Canvas*>(this)->HitElement(p);
}

}  // namespace engine::ui
