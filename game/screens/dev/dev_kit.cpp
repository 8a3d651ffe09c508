// Buttons, fields and labels of the developer screens.
#include "game/screens/dev/dev_kit.h"

#include "engine/core/game_object.h"
#include "engine/platform/input.h"
#include "engine/ui/button.h"
#include "game/screens/look/ui_kit.h"

namespace game::screens {

// Makes the developer panels' controls out of the shared UI kit, one call per control, and tells
// when a panel is asked for. Each maker places its control under the given parent and returns the
// component that the caller wires up.
bool DevKit::OpenRequested() {
    using engine::platform::Input;
    // The key counts only in the frame it goes down, but three held fingers give true on every
    // frame, so the caller's reaction must bear repeating.
    return Input::TouchCount() > 2 || Input::GetKeyDown(engine::platform::KeyCode::E);
}

AnimatedButton* DevKit::Button(const std::string& label, engine::Transform& parent, engine::Vector2 at,
                               engine::Vector2 size, engine::Color face) {
    return UiKit::MakeButton(label, parent, at, size, face, label).button;
}

DevTextField* DevKit::Field(const std::string& name, engine::Transform& parent, engine::Vector2 at,
                            engine::Vector2 size, const std::string& hint) {
    engine::GameObject* go = UiKit::Centered(name, parent, at, size);
    engine::ui::Image* frame = UiKit::AddImage(*go, nullptr, ScreenStyle::kInset);
    // The button makes the field clickable, with the frame as its target graphic.
    go->AddComponent<engine::ui::Button>()->SetTargetGraphic(frame);
    engine::ui::Text* text =
        UiKit::AddLabel(*UiKit::Fill("Text", go->GetTransform()), "", ScreenStyle::kBodySize);
    return go->AddComponent<DevTextField>(DevTextField::Def{.text = text, .frame = frame, .hint = hint});
}

engine::ui::Text* DevKit::Label(const std::string& text, engine::Transform& parent, engine::Vector2 at,
                                engine::Vector2 size, float fontSize) {
    // The text also serves as the object's name.
    return UiKit::AddLabel(*UiKit::Centered(text, parent, at, size), text, fontSize);
}

}  // namespace game::screens
