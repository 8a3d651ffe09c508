// Building blocks of the screens in code: the canvas, placed elements, pictures, labels, buttons and
// the frame of a dialog, all in the shared look.
#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/render/draw_list.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/screens/animations/animated_button.h"
#include "game/screens/look/screen_art.h"
#include "game/screens/look/screen_style.h"
#include "game/screens/views/animated_canvas_group_visibility.h"
#include "game/screens/views/view_base.h"

namespace game::screens {

class UiKit {
public:
    // A root canvas of the shared logical size, scaled so that all of it stays on screen.
    static engine::ui::Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0);

    // An element placed by anchors, pivot, offset and size (see engine::ui::RectNode).
    static engine::GameObject* Node(const std::string& name, engine::Transform& parent,
                                    engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                                    engine::Vector2 pivot, engine::Vector2 position, engine::Vector2 size);
    // Centred on the parent's middle, at an offset.
    static engine::GameObject* Centered(const std::string& name, engine::Transform& parent,
                                        engine::Vector2 position, engine::Vector2 size);
    // Covering the parent.
    static engine::GameObject* Fill(const std::string& name, engine::Transform& parent);

    // A picture; a sprite with a border is sliced. Null draws the colour.
    static engine::ui::Image* AddImage(engine::GameObject& go, const Sprite& sprite,
                                       engine::Color color = {1, 1, 1, 1});
    // A label that keeps inside its rectangle: it shrinks (down to the shared minimum) rather than
    // overflow; with wrap it breaks lines first.
    static engine::ui::Text* AddLabel(
        engine::GameObject& go, const std::string& text, float size, bool bold = false,
        engine::Color color = ScreenStyle::kText,
        engine::render::TextAlignment alignment = engine::render::TextAlignment::Center, bool wrap = false);

    // Makes the object a button that shrinks when pressed, clicks when the press is over and sounds a click.
    static AnimatedButton* MakePressable(engine::GameObject& go);

    struct ButtonParts {
        AnimatedButton* button = nullptr;
        engine::ui::Image* face = nullptr;
        engine::ui::Text* label = nullptr;  // null without a label
        engine::ui::Image* icon = nullptr;  // null without an icon
    };
    // A raised pressable button of the face colour; the icon stands left of the label (or alone in the
    // middle).
    static ButtonParts MakeButton(const std::string& name, engine::Transform& parent,
                                  engine::Vector2 position, engine::Vector2 size, engine::Color face,
                                  const std::string& label, const Sprite& icon = nullptr);

    // The round close button in the top-right corner of a dialog's window.
    static AnimatedButton* MakeCloseButton(engine::Transform& window);

    struct DialogParts {
        engine::GameObject* root = nullptr;    // covers the screen, dims what is below and takes its pointers
        engine::GameObject* window = nullptr;  // the panel in the middle
        engine::ui::Text* title = nullptr;
        AnimatedCanvasGroupVisibility* visibility = nullptr;
    };
    // The frame of a dialog: the dimmed cover with a canvas group that fades (the window pops in), hidden
    // until the view is shown; the view component T goes on the root.
    template <class T>
    static T* MakeDialog(const std::string& name, engine::Transform& parent, engine::Vector2 windowSize,
                         const std::string& title, DialogParts& parts) {
        parts = DialogFrame(name, parent, windowSize, title);
        T* view = parts.root->AddComponent<T>();
        view->SetVisibilityComponent(parts.visibility);
        return view;
    }

private:
    static DialogParts DialogFrame(const std::string& name, engine::Transform& parent,
                                   engine::Vector2 windowSize, const std::string& title);
};

}  // namespace game::screens
