// The screens' building blocks.
#include "game/screens/look/ui_kit.h"

#include "engine/ui/rect_node.h"
#include "game/foundation/sound/button_sound.h"
#include "game/screens/animations/button_scale_animation.h"

namespace game::screens {

using engine::GameObject;
using engine::Vector2;
using engine::ui::RectNode;

// Builds interface objects in layers: a node with its rectangle, then an image, a label or button
// behaviour on it, then whole buttons and dialog frames out of those. The methods keep no state;
// they create or extend objects at once and return pointers through which the caller adjusts the
// result. A dialog starts in DialogFrame, which leaves it hidden, and MakeDialog then adds the
// view and hands it the visibility component.
engine::ui::Canvas* UiKit::MakeCanvas(const std::string& name, int sortingOrder) {
    auto* canvas = GameObject::Create(name)->AddComponent<engine::ui::Canvas>();
    canvas->SetReferenceResolution(ScreenStyle::kCanvas);
    canvas->SetMatchMode(engine::ui::Canvas::ScreenMatchMode::Expand);
    canvas->SetSortingOrder(sortingOrder);
    return canvas;
}

GameObject* UiKit::Node(const std::string& name, engine::Transform& parent, Vector2 anchorMin,
                        Vector2 anchorMax, Vector2 pivot, Vector2 position, Vector2 size) {
    GameObject* go = GameObject::Create(name, &parent);
    auto* node = go->AddComponent<RectNode>();
    node->SetAnchors(anchorMin, anchorMax);
    node->SetPivot(pivot);
    // The size is relative to the span of the anchors. With equal anchors it is the element's own
    // size; with anchors from 0 to 1 it is the difference from the parent, so -60 means 60
    // narrower and 0 means the same.
    node->SetSizeDelta(size);
    node->SetAnchoredPosition(position);
    return go;
}

GameObject* UiKit::Centered(const std::string& name, engine::Transform& parent, Vector2 position,
                            Vector2 size) {
    return Node(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
}

GameObject* UiKit::Fill(const std::string& name, engine::Transform& parent) {
    return Node(name, parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
}

engine::ui::Image* UiKit::AddImage(GameObject& go, const Sprite& sprite, engine::Color color) {
    auto* image = go.AddComponent<engine::ui::Image>();
    image->SetSprite(sprite);
    image->SetColor(color);
    // The sprite's border decides: panels and button faces are sliced to keep their corners, while
    // icons and discs keep their proportions. Without a sprite neither setting applies.
    if (sprite) {
        const auto& b = sprite->border;
        if (b.left > 0 || b.right > 0 || b.top > 0 || b.bottom > 0)
            image->SetType(engine::ui::Image::Type::Sliced);
        else
            image->SetPreserveAspect(true);
    }
    return image;
}

engine::ui::Text* UiKit::AddLabel(GameObject& go, const std::string& text, float size, bool bold,
                                  engine::Color color, engine::render::TextAlignment alignment, bool wrap) {
    auto* label = go.AddComponent<engine::ui::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetBold(bold);
    label->SetColor(color);
    label->SetAlignment(alignment);
    label->SetWrap(wrap);
    label->SetBestFit(true, ScreenStyle::kMinTextSize);
    // Labels stay out of hit testing, so a press on the words reaches the button under them.
    label->SetRaycastTarget(false);
    return label;
}

AnimatedButton* UiKit::MakePressable(GameObject& go) {
    auto* button = go.AddComponent<AnimatedButton>();
    go.AddComponent<ButtonScaleAnimation>()->Reset();
    // The sound hooks onto the button's own event, so the button has to be added first.
    go.AddComponent<foundation::ButtonSound>()->Listen(button->onPreClick);
    return button;
}

UiKit::ButtonParts UiKit::MakeButton(const std::string& name, engine::Transform& parent, Vector2 position,
                                     Vector2 size, engine::Color face, const std::string& label,
                                     const Sprite& icon) {
    ButtonParts parts;
    GameObject* go = Centered(name, parent, position, size);
    parts.face = AddImage(*go, ScreenArt::ButtonFace(face));
    parts.button = MakePressable(*go);
    // The icon takes 56% of the height but at most 64: a height of 100 gives 56, a height of 120
    // would give 67.2 and is cut to 64.
    const float iconSize = std::min(size.y * 0.56f, 64.0f);
    const float pad = 24;
    if (icon) {
        // On a 320 by 100 button with a label, x is -160 + 24 + 28 = -108, which leaves a pad of
        // 24 at the left. The lift of 3 allows for the lip under the face.
        const float x = label.empty() ? 0 : -size.x / 2 + pad + iconSize / 2;
        GameObject* i = Centered("Icon", go->GetTransform(), {x, 3}, {iconSize, iconSize});
        parts.icon = AddImage(*i, icon);
        parts.icon->SetRaycastTarget(false);
    }
    if (!label.empty()) {
        // Space kept free at the left. With a 56 icon it is 24 + 56 + 12 = 92, so on a 320 button
        // the label is 320 - 116 = 204 wide and its middle moves right by 34, running from 92 to
        // 296.
        const float left = icon ? pad + iconSize + 12 : pad;
        GameObject* l = Node("Label", go->GetTransform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {(left - pad) / 2, 3},
                             {-(left + pad), -16});
        parts.label = AddLabel(*l, label, ScreenStyle::kButtonSize, true);
    }
    return parts;
}

AnimatedButton* UiKit::MakeCloseButton(engine::Transform& window) {
    ButtonParts close =
        MakeButton("CloseButton", window, {0, 0}, {84, 84}, ScreenStyle::kGray, "", ScreenArt::Icon("Close"));
    auto* node = close.button->GetComponent<RectNode>();
    // MakeButton centres what it builds, so the rectangle is moved to the corner afterwards. With
    // the pivot in that corner too, the offset is the gap of 22 to both edges.
    node->SetAnchors({1, 1}, {1, 1});
    node->SetPivot({1, 1});
    node->SetAnchoredPosition({-22, -22});
    return close.button;
}

UiKit::DialogParts UiKit::DialogFrame(const std::string& name, engine::Transform& parent, Vector2 windowSize,
                                      const std::string& title) {
    DialogParts parts;
    parts.root = Fill(name, parent);
    AddImage(*parts.root, nullptr, ScreenStyle::kDim);  // takes the pointers of what lies below
    auto* group = parts.root->AddComponent<engine::ui::CanvasGroup>();
    parts.window = Centered("Window", parts.root->GetTransform(), {0, 0}, windowSize);
    AddImage(*parts.window, ScreenArt::Panel(ScreenStyle::kPanel, ScreenStyle::kPanelBorder));
    // An empty title makes no label and leaves parts.title null. Otherwise it hangs 28 below the
    // window's top edge with 30 free at each side.
    if (!title.empty()) {
        GameObject* t =
            Node("Title", parts.window->GetTransform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -28}, {-60, 72});
        parts.title = AddLabel(*t, title, ScreenStyle::kTitleSize, true);
    }
    parts.visibility = parts.root->AddComponent<AnimatedCanvasGroupVisibility>();
    parts.visibility->SetCanvasGroup(group);
    // Only the window scales; the dimmed root keeps covering the parent meanwhile.
    parts.visibility->SetScaleTarget(parts.window);
    // Hidden until shown: transparent, inert and letting pointers through.
    group->SetAlpha(0);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    return parts;
}

}  // namespace game::screens
