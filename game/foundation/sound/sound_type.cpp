// Names of the interface sounds.
#include "game/foundation/sound/sound_type.h"

#include <fmt/format.h>

#include <string>

namespace game::foundation {

namespace {
// Converts sound types to names and back through one switch, so both directions agree. A new type
// needs its enum value, a case here and an entry in kSoundTypes.
const char* Name(SoundType type) {
    switch (type) {
        case SoundType::ButtonClick:
            return "ButtonClick";
        case SoundType::ScreenShow:
            return "ScreenShow";
        case SoundType::ScreenHide:
            return "ScreenHide";
        case SoundType::GotReward:
            return "GotReward";
        case SoundType::WinLevel:
            return "WinLevel";
        case SoundType::LoseLevel:
            return "LoseLevel";
        case SoundType::GotNewBooster:
            return "GotNewBooster";
        case SoundType::PurchaseSuccess:
            return "PurchaseSuccess";
        case SoundType::LoadingStart:
            return "LoadingStart";
    }
    // Reached by a number outside the enum: 15 gives null here and "SoundType(15)" from
    // SoundTypeName.
    return nullptr;
}
}  // namespace

std::string SoundTypeName(SoundType type) {
    if (const char* name = Name(type)) return name;
    return fmt::format("SoundType({})", static_cast<int32_t>(type));
}

bool ParseSoundType(std::string_view text, SoundType& type) {
    // Each listed type must have a case in Name, because comparing a string_view with a null
    // pointer is undefined behaviour.
    for (SoundType t : kSoundTypes)
        if (text == Name(t)) {
            type = t;
            return true;
        }
    // On failure the caller's type is left unchanged.
    return false;
}

}  // namespace game::foundation
