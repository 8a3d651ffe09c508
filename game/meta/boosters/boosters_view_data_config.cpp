// The boosters' display table.
#include "game/meta/boosters/boosters_view_data_config.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "engine/serial/type_registry.h"
#include "game/foundation/sound/sound_clips.h"
#include "game/meta/icons.h"

namespace game::meta {

// Looks up how a booster is shown and checks the table after it is read. Each entry checks that
// its own icon and sound names exist, while the config checks the set as a whole: no kind twice
// and none left out. Icons are stored by name and looked up at every call.
Icon BoosterViewData::GetIcon() const {
    return Icons::Find(_icon);
}

Icon BoosterViewData::GrayIcon() const {
    return Icons::Find(_grayIcon);
}

void BoosterViewData::AfterRead(engine::serial::SerialContext& ctx) {
    if (!Icons::Exists(_icon)) ctx.Fail(fmt::format("_icon: no icon is named '{}'", _icon));
    if (!Icons::Exists(_grayIcon)) ctx.Fail(fmt::format("_grayIcon: no icon is named '{}'", _grayIcon));
    const auto& clips = foundation::SoundClips::All;
    // The left side is a std::string, so the text is compared and not the pointers; letter case
    // counts.
    if (std::none_of(std::begin(clips), std::end(clips), [&](const char* c) { return _onUsedSound == c; }))
        ctx.Fail(fmt::format("_onUsedSound: no sound is named '{}'", _onUsedSound));
}

void BoostersViewDataConfig::RegisterType() {
    engine::serial::TypeRegistry<BoostersViewDataConfig>::Register<BoostersViewDataConfig>(TypeName);
}

// The reference points into _data, so the caller must not keep it longer than the config.
const BoosterViewData& BoostersViewDataConfig::GetViewData(const std::string& boosterID) const {
    for (const auto& d : _data)
        if (d.IsMatch(boosterID)) return d;
    throw std::out_of_range(fmt::format("BoostersViewDataConfig: no view data for '{}'", boosterID));
}

void BoostersViewDataConfig::AfterRead(engine::serial::SerialContext& ctx) {
    // Each pair is compared once, and the message names the later entry of the two.
    for (std::size_t i = 0; i < _data.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (_data[j].Id() == _data[i].Id())
                ctx.Fail(fmt::format("_data[{}]._id: '{}' is described twice", i,
                                     BoosterIDs::Name(_data[i].Id())));
    // Repeats were dealt with above, so one match per kind is enough here.
    for (BoosterID id : BoosterIDs::All) {
        bool found =
            std::any_of(_data.begin(), _data.end(), [&](const BoosterViewData& d) { return d.Id() == id; });
        if (!found) ctx.Fail(fmt::format("_data: no view data for '{}'", BoosterIDs::Name(id)));
    }
}

}  // namespace game::meta
