// Typing numbers into the developer screens' fields.
#include "game/screens/dev/dev_text_field.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/input.h"
#include "engine/ui/button.h"
#include "game/screens/look/screen_style.h"

namespace game::screens {

namespace {
using engine::platform::Input;
using engine::platform::KeyCode;

// The field being typed into, if any, of the running game.
struct FocusedField final : engine::EngineService {
    // Shared by the fields of one engine, so at most one has the focus; an empty reference means
    // that none has.
    engine::Ref<DevTextField> field;
};
engine::Ref<DevTextField>& Focused() {
    return engine::Engine::Current().Service<FocusedField>().field;
}
constexpr engine::Color kFocusedFrame{0.42f, 0.5f, 0.8f, 1};
}  // namespace

void DevTextField::Awake() {
    // The click handler tests this reference, so a click that comes after the field is gone does
    // nothing.
    engine::Ref<DevTextField> self(this);
    if (auto* button = GetComponent<engine::ui::Button>())
        button->onClick += [self] {
            if (self) self->Focus();
        };
    Refresh();
}

bool DevTextField::IsFocused() const {
    return Focused().Get() == this;
}

// Moves the focus before redrawing, because Refresh asks IsFocused: the former field must already
// see itself unfocused to drop its cursor and lit frame.
void DevTextField::Focus() {
    engine::Ref<DevTextField> before = Focused();
    Focused() = engine::Ref<DevTextField>(this);
    if (DevTextField* other = before.Get(); other && other != this) other->Refresh();
    Refresh();
}

// Lets an owner mirror its own data here. The vibration screen clears its list on Edited, so
// raising it would wipe the values just shown.
void DevTextField::SetTextWithoutNotify(std::string text) {
    _text = std::move(text);
    Refresh();
}

void DevTextField::Type(char c) {
    _text.push_back(c);
    Refresh();
    Edited.Invoke(_text);
}

void DevTextField::Erase() {
    if (_text.empty()) return;
    _text.pop_back();
    Refresh();
    Edited.Invoke(_text);
}

void DevTextField::Update() {
    if (!IsFocused()) return;
    // Relies on the digit key codes following Alpha0 in order. Digits that go down in the same
    // frame are typed lowest first.
    for (int d = 0; d <= 9; ++d)
        if (Input::GetKeyDown(static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + d)))
            Type(static_cast<char>('0' + d));
    if (Input::GetKeyDown(KeyCode::Minus)) Type('-');
    if (Input::GetKeyDown(KeyCode::Space)) Type(' ');
    if (Input::GetKeyDown(KeyCode::Backspace)) Erase();
    if (Input::GetKeyDown(KeyCode::Return)) {
        // The focus goes first, so that Refresh draws the field without its cursor.
        Focused() = engine::Ref<DevTextField>();
        Refresh();
    }
}

void DevTextField::Refresh() {
    if (engine::ui::Text* t = _def.text.Get()) {
        // An empty field with the focus shows just the cursor, not the hint. The cursor is added
        // to the displayed string alone, so Text() does not contain it.
        const bool hinted = _text.empty() && !IsFocused();
        t->SetText(hinted ? _def.hint : IsFocused() ? _text + "|" : _text);
        t->SetColor(hinted ? ScreenStyle::kMutedText : ScreenStyle::kText);
    }
    if (engine::ui::Image* f = _def.frame.Get())
        f->SetColor(IsFocused() ? kFocusedFrame : ScreenStyle::kInset);
}

}  // namespace game::screens
