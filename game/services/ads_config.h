// The ads configuration asset: per placement, its default type, from which progress it shows ads, its idle
// interval and its interval in levels.
#pragma once

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/serial/enum_names.h"
#include "engine/tasks/task.h"
#include "game/services/ads_placement.h"
#include "game/services/ads_type.h"

namespace engine::serial {
template <>
struct EnumNames<game::services::AdsPlacement> {
    using P = game::services::AdsPlacement;
    static constexpr std::pair<P, std::string_view> values[] = {
        {P::Revive, "Revive"},
        {P::LoseScreenShow, "LoseScreenShow"},
        {P::LoseScreenChest, "LoseScreenChest"},
        {P::LoseScreenTryAgain, "LoseScreenTryAgain"},
        {P::Booster, "Booster"},
        {P::WinScreenShow, "WinScreenShow"},
        {P::WheelOfLuckSpin, "WheelOfLuckSpin"},
        {P::ApplicationFocusOn, "ApplicationFocusOn"},
        {P::Inaction, "Inaction"},
    };
};
template <>
struct EnumNames<game::services::AdsType> {
    using T = game::services::AdsType;
    static constexpr std::pair<T, std::string_view> values[] = {{T::Interstitial, "Interstitial"},
                                                                {T::Rewarded, "Rewarded"}};
};
}  // namespace engine::serial

namespace game::services {

struct AdsPlacementInfo {
    AdsPlacement Placement = AdsPlacement::Revive;
    AdsType Type = AdsType::Interstitial;
    template <class V>
    void Fields(V& v) {
        v("Placement", Placement);
        v("Type", Type);
    }
};

struct AdsLevelingData {
    AdsPlacement Placement = AdsPlacement::Revive;
    int Level = 0;
    AdsType Type = AdsType::Interstitial;
    template <class V>
    void Fields(V& v) {
        v("Placement", Placement);
        v("Level", Level);
        v("Type", Type);
    }
};

struct AdsTimeInterval {
    AdsPlacement Placement = AdsPlacement::Revive;
    float Time = 0;  // seconds
    template <class V>
    void Fields(V& v) {
        v("Placement", Placement);
        v("Time", Time);
    }
};

struct AdsLevelsInterval {
    AdsPlacement Placement = AdsPlacement::Revive;
    int Levels = 0;
    template <class V>
    void Fields(V& v) {
        v("Placement", Placement);
        v("Levels", Levels);
    }
};

// Lookups find entries by placement; "first" is first in table order. Nothing throws: a placement without
// entries is simply not configured.
class AdsConfig {
public:
    static constexpr const char* PATH = "Config/AdsConfig";

    // Reads the asset through the asset catalogue (answered at the call). A missing or
    // malformed asset gives one error line naming it and an empty configuration: no placement shows ads.
    static engine::tasks::Task<std::shared_ptr<AdsConfig>> Load();

    AdsConfig() = default;
    AdsConfig(std::vector<AdsPlacementInfo> defaultTypes, std::vector<AdsLevelingData> levelingData,
              std::vector<AdsTimeInterval> timingsData, std::vector<AdsLevelsInterval> levelsIntervalData)
        : _defaultTypes(std::move(defaultTypes)),
          _levelingData(std::move(levelingData)),
          _timingsData(std::move(timingsData)),
          _levelsIntervalData(std::move(levelsIntervalData)) {}

    template <class V>
    void Fields(V& v) {
        v("_defaultTypes", _defaultTypes);
        v("_levelingData", _levelingData);
        v("_timingsData", _timingsData);
        v("_levelsIntervalData", _levelsIntervalData);
    }

    // Among the placement's entries with Level <= level, the one of highest Level (the earliest on a tie).
    bool TryGetDataByLevel(AdsPlacement placement, int level, AdsLevelingData& lData) const;
    // That entry's type; else Interstitial and false.
    bool TryGetAdsType(AdsPlacement placement, int level, AdsType& adsType) const;
    // As above, and also false (Interstitial) when the time rule forbids it.
    bool TryGetAdsType(AdsPlacement placement, int level, float passedTime, AdsType& adsType) const;
    bool TryGetDefaultType(AdsPlacement placement, AdsType& type) const;
    // The level-gated type, else the default type, else Interstitial.
    AdsType GetType(AdsPlacement placement, int level) const;
    bool IsAdsAvailable(AdsPlacement placement, int level) const;
    bool TryGetTimeData(AdsPlacement placement, AdsTimeInterval& tData) const;
    // True without a time entry, else when its Time < passedTime.
    bool IsAdsAvailableByTime(AdsPlacement placement, float passedTime) const;
    bool TryGetLevelsInterval(AdsPlacement placement, AdsLevelsInterval& liData) const;
    // True without an entry, else when its Levels < passedLevels.
    bool IsAdsAvailableByPlayedLevels(AdsPlacement placement, int passedLevels) const;

private:
    std::vector<AdsPlacementInfo> _defaultTypes;
    std::vector<AdsLevelingData> _levelingData;
    std::vector<AdsTimeInterval> _timingsData;
    std::vector<AdsLevelsInterval> _levelsIntervalData;
};

}  // namespace game::services
