// One level of the campaign: its zero-based catalogue index and its setting.
#pragma once

#include "game/data/setting.h"

namespace game::data {

// Shared by everyone who holds it (loader, broker messages, completion records) for the whole run.
class Level {
public:
    Level(int index, Setting setting) : _index(index), _setting(std::move(setting)) {}

    // The number shown and reported is Index() + 1.
    int Index() const { return _index; }
    const data::Setting& Setting() const { return _setting; }
    void SetSetting(data::Setting setting) { _setting = std::move(setting); }

private:
    int _index;
    data::Setting _setting;
};

}  // namespace game::data
