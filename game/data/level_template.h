// One catalogue entry as authored: the level's setting and a reference to its level asset.
#pragma once

#include <string>

#include "game/data/setting.h"

namespace game::data {

class LevelTemplate {
public:
    LevelTemplate() = default;
    LevelTemplate(data::Setting setting, std::string reference)
        : _setting(std::move(setting)), _reference(std::move(reference)) {}

    template <class V>
    void Fields(V& v) {
        v("_setting", _setting);
        v("_reference", _reference);
    }

    const data::Setting& Setting() const { return _setting; }
    // The level asset's address; kept for authoring, levels are loaded by their own key rule.
    const std::string& Reference() const { return _reference; }
    // The setting's label, or "[EMPTY]".
    std::string GetSettingInfo() const;

private:
    data::Setting _setting;
    std::string _reference;
};

}  // namespace game::data
