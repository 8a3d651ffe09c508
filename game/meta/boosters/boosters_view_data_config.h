// How each booster is shown: names, icons and its sound (the "Config/BoostersViewDataConfig" asset).
#pragma once

#include <string>
#include <vector>

#include "engine/serial/json.h"
#include "game/meta/boosters/booster_id.h"
#include "game/meta/boosters/i_read_only_booster.h"
#include "game/meta/i_showable.h"

namespace game::meta {

class BoosterViewData {
public:
    BoosterViewData() = default;
    BoosterViewData(BoosterID id, std::string name, std::string description, std::string icon,
                    std::string grayIcon, std::string onUsedSound)
        : _id(id),
          _name(std::move(name)),
          _description(std::move(description)),
          _icon(std::move(icon)),
          _grayIcon(std::move(grayIcon)),
          _onUsedSound(std::move(onUsedSound)) {}

    BoosterID Id() const { return _id; }
    const std::string& Name() const { return _name; }
    const std::string& Description() const { return _description; }
    // The painted icons (see Icons): usable, and locked or unavailable.
    Icon GetIcon() const;
    Icon GrayIcon() const;
    // The clip (by its name in the clip library) played when the booster is used.
    const std::string& OnUsedSound() const { return _onUsedSound; }
    bool IsMatch(const std::string& boosterID) const { return boosterID == BoosterIDs::Name(_id); }

    template <class V>
    void Fields(V& v) {
        v("_id", _id);
        v("_name", _name);
        v("_description", _description);
        v("_icon", _icon);
        v("_grayIcon", _grayIcon);
        v("_onUsedSound", _onUsedSound);
    }
    void AfterRead(engine::serial::SerialContext& ctx);

private:
    BoosterID _id = BoosterID::Shild;
    std::string _name;
    std::string _description;
    std::string _icon;
    std::string _grayIcon;
    std::string _onUsedSound;
};

class BoostersViewDataConfig {
public:
    static constexpr const char* PATH = "Config/BoostersViewDataConfig";
    static constexpr const char* TypeName = "BoostersViewDataConfig";
    static void RegisterType();

    BoostersViewDataConfig() = default;
    explicit BoostersViewDataConfig(std::vector<BoosterViewData> data) : _data(std::move(data)) {}
    virtual ~BoostersViewDataConfig() = default;

    // The first matching entry; std::out_of_range when none matches.
    const BoosterViewData& GetViewData(const std::string& boosterID) const;
    const BoosterViewData& GetViewData(const IReadOnlyBooster& booster) const {
        return GetViewData(booster.ID());
    }

    template <class V>
    void Fields(V& v) {
        v("_data", _data);
    }
    // Every booster described once.
    void AfterRead(engine::serial::SerialContext& ctx);

private:
    std::vector<BoosterViewData> _data;
};

}  // namespace game::meta
