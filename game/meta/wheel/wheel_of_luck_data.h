// What the wheel screen is shown with: the sectors, the spins the player may make and whether it spins at
// once.
#pragma once

#include <vector>

#include "game/meta/resource_pack.h"
#include "game/meta/wheel/wheel_of_luck_config.h"

namespace game::meta {

struct WheelOfLuckData {
    WheelOfLuckData() = default;
    WheelOfLuckData(std::vector<ResourcePack> packs, int spinsCount, bool startOnShow)
        : Packs(std::move(packs)), SpinsCount(spinsCount), StartOnShow(startOnShow) {}
    static WheelOfLuckData Create(const WheelOfLuckConfig& config, int spins) {
        return {config.Packs(), spins, false};
    }
    // The spin a watched ad gives in the game scene: one, started at once.
    static WheelOfLuckData CreateAfterAds(const WheelOfLuckConfig& config) {
        return {config.Packs(), 1, true};
    }

    std::vector<ResourcePack> Packs;
    int SpinsCount = 0;
    bool StartOnShow = false;
};

}  // namespace game::meta
