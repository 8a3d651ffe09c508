// Shows a view by enabling an image and a text, and hides it by disabling both.
#pragma once

#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/screens/views/visibility_component.h"

namespace game::screens {

class ImageAndTextVisibility : public VisibilityComponent {
public:
    void Set(engine::ui::Image* image, engine::ui::Text* text) {
        _image = image;
        _text = text;
    }
    // The image and the text on the object.
    void Reset();

    // Both enabled.
    bool IsVisible() const override;
    void Show() override;
    void Hide() override;

private:
    engine::Ref<engine::ui::Image> _image;
    engine::Ref<engine::ui::Text> _text;
};

}  // namespace game::screens
