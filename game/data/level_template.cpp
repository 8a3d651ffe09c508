// The authoring label of a catalogue entry.
#include "game/data/level_template.h"

namespace game::data {

std::string LevelTemplate::GetSettingInfo() const {
    std::string info = _setting.ToString();
    if (info.find_first_not_of(" \t\r\n\f\v") == std::string::npos) return "[EMPTY]";
    return info;
}

}  // namespace game::data
