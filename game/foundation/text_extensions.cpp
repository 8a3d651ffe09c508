// Rich-text helpers.
#include "game/foundation/text_extensions.h"

#include <fmt/format.h>

namespace game::foundation {

namespace {
// Wraps text in a colour tag: Channel turns a float channel into a whole number, and Colored joins
// four of them as hex digits.
int Channel(float c) {
    return engine::Mathf::RoundToInt(engine::Mathf::Clamp01(c) * 255.0f);
}
}  // namespace

std::string TextExtensions::Colored(const std::string& text, engine::Color color) {
    // Opaque red (1, 0, 0, 1) gives FF0000FF.
    const std::string hex = fmt::format("{:02X}{:02X}{:02X}{:02X}", Channel(color.r), Channel(color.g),
                                        Channel(color.b), Channel(color.a));
    return fmt::format(fmt::runtime(COLOR_FORMAT), hex, text);
}

}  // namespace game::foundation
