// Row and column placement of child elements.
#include "engine/ui/stack_layout.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/rect_node.h"

namespace engine::ui {

namespace {

// Both measuring and placing take their children from here, so they agree on which ones count and
// in what order. A child already due for destruction is left out, which closes its gap at once.
std::vector<RectNode*> Stacked(const Transform& t) {
    std::vector<RectNode*> out;
    for (Transform* child : t.Children()) {
        GameObject& go = child->GetGameObject();
        if (!go.ActiveSelf() || go.IsDestroyRequested()) continue;
        if (auto* node = go.GetComponent<RectNode>()) out.push_back(node);
    }
    return out;
}

// A child's size, with the length a fitting stack on it will take (it is arranged after its parent).
Vector2 SizeOf(const RectNode& node) {
    Vector2 size = node.Size();
    // Only an enabled stack is asked, as the layout calls no others. ContentLength calls back into
    // SizeOf, so fitting stacks nested several deep are measured to the bottom before the outer
    // one is placed.
    if (auto* stack = node.GetComponent<StackLayout>(); stack && stack->Enabled() && stack->FitContent()) {
        if (stack->GetDirection() == StackLayout::Direction::Vertical)
            size.y = stack->ContentLength();
        else
            size.x = stack->ContentLength();
    }
    return size;
}

// Sets only what changed: each setter lays the element out again.
void Place(RectNode& node, Vector2 anchorMin, Vector2 anchorMax, Vector2 sizeDelta, Vector2 position) {
    if (node.AnchorMin() != anchorMin || node.AnchorMax() != anchorMax) node.SetAnchors(anchorMin, anchorMax);
    if (node.SizeDelta() != sizeDelta) node.SetSizeDelta(sizeDelta);
    // AnchoredPosition also reflects a transform moved directly, so such a child differs here and
    // is put back.
    if (node.AnchoredPosition() != position) node.SetAnchoredPosition(position);
}

}  // namespace

// Three children of 20 with spacing 5 and padding 10 at both ends give 20 + 60 + 10 = 90. With no
// children the padding alone remains.
float StackLayout::ContentLength() const {
    const bool vertical = _direction == Direction::Vertical;
    float length = vertical ? _padding.top + _padding.bottom : _padding.left + _padding.right;
    auto children = Stacked(GetTransform());
    for (size_t i = 0; i < children.size(); ++i) {
        Vector2 size = SizeOf(*children[i]);
        length += vertical ? size.y : size.x;
        if (i > 0) length += _spacing;
    }
    return length;
}

void StackLayout::BeforeChildren() {
    auto* self = GetComponent<RectNode>();
    if (!self) return;
    const bool vertical = _direction == Direction::Vertical;
    const float content = ContentLength();
    if (_fitContent) {
        const auto axis = vertical ? RectNode::Axis::Vertical : RectNode::Axis::Horizontal;
        const Vector2 size = self->Size();
        if ((vertical ? size.y : size.x) != content) self->SetSizeWithCurrentAnchors(axis, content);
    }
    // Along the stack (m) a column runs down and a row right; across it (c) the low side is the left of a
    // column and the bottom of a row.
    const int m = vertical ? 1 : 0, c = 1 - m;
    const float sign = vertical ? -1.0f : 1.0f;
    const float padStart = vertical ? _padding.top : _padding.left;
    const float padLow = vertical ? _padding.left : _padding.bottom;
    const float padHigh = vertical ? _padding.right : _padding.top;
    auto at = [](Vector2& v, int i) -> float& { return i == 0 ? v.x : v.y; };
    // Read after the fitting above, so the children are placed in the new size.
    const Rect r = self->LocalRect();
    Vector2 lo{r.XMin(), r.YMin()}, len{r.width, r.height}, center = r.Center(), align = _alignment;
    // Negative when the children overflow; the alignment then shares out the excess. With a length
    // of 100, content of 140 and alignment 0.5, the run starts 20 before the edge.
    const float free = at(len, m) - content;
    float cursor =
        vertical ? r.YMax() - padStart - free * (1 - align.y) : r.XMin() + padStart + free * align.x;
    for (RectNode* child : Stacked(GetTransform())) {
        Vector2 size = SizeOf(*child), pivot = child->Pivot();
        // Both anchors at the parent's centre make the size delta equal the size and the position
        // a distance from that centre, which is why the centre is subtracted below.
        Vector2 position, anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, sizeDelta = size;
        // The cursor stands at the child's leading edge and the position is that of its pivot: in
        // a column with the cursor at 100, a child 40 high with pivot 0.5 has its pivot at 80.
        at(position, m) =
            (vertical ? cursor - (1 - at(pivot, m)) * at(size, m) : cursor + at(pivot, m) * at(size, m)) -
            at(center, m);
        cursor += sign * (at(size, m) + _spacing);
        if (_stretchAcross) {
            at(anchorMin, c) = 0;
            at(anchorMax, c) = 1;
            // Anchors spanning the parent make the size its length less both paddings. With
            // paddings 10 and 30 and pivot 0.5 the delta is -40 and the position -10, so in a
            // length of 200 the child runs from 10 to 170.
            at(sizeDelta, c) = -(padLow + padHigh);
            at(position, c) = padLow - at(pivot, c) * (padLow + padHigh);
        } else {
            // What is left between the paddings beside this child; alignment 0 puts it at the low
            // side and 1 at the high side.
            const float room = at(len, c) - padLow - padHigh - at(size, c);
            at(position, c) =
                at(lo, c) + padLow + room * at(align, c) + at(pivot, c) * at(size, c) - at(center, c);
        }
        Place(*child, anchorMin, anchorMax, sizeDelta, position);
    }
}

}  // namespace engine::ui
