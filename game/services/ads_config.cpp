// The ads configuration asset and its lookups.
#include "game/services/ads_config.h"

#include "engine/assets/asset_catalogue.h"
#include "engine/core/log.h"

namespace game::services {

namespace {
// Answers from four in-memory tables whether a placement may show an ad, and of which type. The
// level table is searched for its best match; the other three go through First, whose pointer
// leads into the table itself and is null when the placement has no entry. A missing entry blocks
// ads in the level lookup but lifts the limit in the time and played-levels checks, so an empty
// configuration refuses by level alone.
template <class T>
const T* First(const std::vector<T>& table, AdsPlacement placement) {
    for (auto& entry : table)
        if (entry.Placement == placement) return &entry;
    return nullptr;
}
}  // namespace

engine::tasks::Task<std::shared_ptr<AdsConfig>> AdsConfig::Load() {
    auto& catalogue = engine::Engine::Current().Service<engine::assets::AssetCatalogue>();
    auto handle = co_await catalogue.Load<AdsConfig>(PATH).Task();
    // Both tests are needed: a load that succeeds with a null result also falls through to the
    // empty configuration, so the awaiting code gets a non-null pointer either way.
    if (handle.Succeeded() && handle.Result()) co_return handle.Result();
    engine::Debug::LogErrorFormat("[ADS]: Cannot load the ads configuration: {}; no placement shows ads.",
                                  handle.Error());
    co_return std::make_shared<AdsConfig>();
}

bool AdsConfig::TryGetDataByLevel(AdsPlacement placement, int level, AdsLevelingData& lData) const {
    const AdsLevelingData* best = nullptr;
    // The table need not be sorted. With entries for levels 5, 1 and 10 and a player at 7, 5 is
    // taken, 1 is not higher and 10 is out of reach, so 5 wins.
    for (auto& entry : _levelingData)
        if (entry.Placement == placement && entry.Level <= level && (!best || entry.Level > best->Level))
            best = &entry;
    // Without a match lData keeps what the caller put in it.
    if (best) lData = *best;
    return best != nullptr;
}

bool AdsConfig::TryGetAdsType(AdsPlacement placement, int level, AdsType& adsType) const {
    AdsLevelingData data;
    if (TryGetDataByLevel(placement, level, data)) {
        adsType = data.Type;
        return true;
    }
    adsType = AdsType::Interstitial;
    return false;
}

bool AdsConfig::TryGetAdsType(AdsPlacement placement, int level, float passedTime, AdsType& adsType) const {
    if (!IsAdsAvailableByTime(placement, passedTime)) {
        adsType = AdsType::Interstitial;
        return false;
    }
    return TryGetAdsType(placement, level, adsType);
}

bool AdsConfig::TryGetDefaultType(AdsPlacement placement, AdsType& type) const {
    if (auto* entry = First(_defaultTypes, placement)) {
        type = entry->Type;
        return true;
    }
    type = AdsType::Interstitial;
    return false;
}

AdsType AdsConfig::GetType(AdsPlacement placement, int level) const {
    AdsType type;
    if (TryGetAdsType(placement, level, type)) return type;
    // The returned flag can be ignored, because a failed lookup still writes Interstitial into
    // type.
    TryGetDefaultType(placement, type);
    return type;
}

bool AdsConfig::IsAdsAvailable(AdsPlacement placement, int level) const {
    AdsLevelingData data;
    return TryGetDataByLevel(placement, level, data);
}

bool AdsConfig::TryGetTimeData(AdsPlacement placement, AdsTimeInterval& tData) const {
    if (auto* entry = First(_timingsData, placement)) {
        tData = *entry;
        return true;
    }
    return false;
}

bool AdsConfig::IsAdsAvailableByTime(AdsPlacement placement, float passedTime) const {
    auto* entry = First(_timingsData, placement);
    // The comparison is strict: with Time 30, a passedTime of exactly 30 is still too early.
    return !entry || entry->Time < passedTime;
}

bool AdsConfig::TryGetLevelsInterval(AdsPlacement placement, AdsLevelsInterval& liData) const {
    if (auto* entry = First(_levelsIntervalData, placement)) {
        liData = *entry;
        return true;
    }
    return false;
}

bool AdsConfig::IsAdsAvailableByPlayedLevels(AdsPlacement placement, int passedLevels) const {
    auto* entry = First(_levelsIntervalData, placement);
    // Strict as well: with Levels 3, the fourth passed level is the first to allow an ad.
    return !entry || entry->Levels < passedLevels;
}

}  // namespace game::services
