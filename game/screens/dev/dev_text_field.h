// A one-line field for numbers typed on the keyboard, for the developer screens: a tap focuses it, then
// digits, minus and space add to its text and Backspace takes the last character away; Return or a tap on
// another field ends the typing.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game::screens {

class DevTextField final : public engine::Component {
public:
    struct Def {
        engine::Ref<engine::ui::Text> text;
        engine::Ref<engine::ui::Image> frame;  // lit while focused
        std::string hint;                      // shown dimmed while the field is empty
    };
    explicit DevTextField(Def def) : _def(std::move(def)) {}

    const std::string& Text() const { return _text; }
    // Sets the text without raising Edited.
    void SetTextWithoutNotify(std::string text);
    // The player changed the text.
    engine::Event<const std::string&> Edited;

    bool IsFocused() const;
    void Focus();
    // What a key press does while focused (a test can type without a keyboard).
    void Type(char c);
    void Erase();

protected:
    void Awake() override;
    void Update() override;

private:
    void Refresh();

    Def _def;
    std::string _text;
};

}  // namespace game::screens
