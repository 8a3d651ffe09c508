// Visibility by an image's and a text's enabled flags.
#include "game/screens/views/image_and_text_visibility.h"

namespace game::screens {

// Switches an image and a text on this object together. Show and Hide act on whichever part
// exists.
void ImageAndTextVisibility::Reset() {
    _image = GetComponent<engine::ui::Image>();
    _text = GetComponent<engine::ui::Text>();
}

bool ImageAndTextVisibility::IsVisible() const {
    // Stricter than Show: with the text missing, Show still enables the image, yet this stays
    // false.
    return _image && _image->Enabled() && _text && _text->Enabled();
}

void ImageAndTextVisibility::Show() {
    if (_image) _image->SetEnabled(true);
    if (_text) _text->SetEnabled(true);
}

void ImageAndTextVisibility::Hide() {
    if (_image) _image->SetEnabled(false);
    if (_text) _text->SetEnabled(false);
}

}  // namespace game::screens
