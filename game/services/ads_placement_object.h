// One place in the game that offers advertisements: whether it may show one now, of which type, and the
// show itself with its reports and view counts.
#pragma once

#include <functional>
#include <limits>
#include <map>

#include "engine/core/engine.h"
#include "engine/tasks/task.h"
#include "game/services/ads_detailed_result.h"
#include "game/services/ads_placement.h"
#include "game/services/ads_result.h"
#include "game/services/ads_type.h"

namespace game::services {

// Times are real seconds since start-up (Time::RealtimeSinceStartup), so slow motion and pauses do not
// stretch them. The verdict is that of the last UpdateState; Show and TryShow do not refresh it.
class AdsPlacementObject {
public:
    struct CacheData {
        int PlayedLevel = 0;
        // The lowest float: the first show of a run is never held back by the last-show rule.
        float LastShowTime = std::numeric_limits<float>::lowest();
    };
    // When each placement last showed, shared by every placement object of the running game; never saved.
    struct Cache final : engine::EngineService {
        std::map<AdsPlacement, CacheData> entries;
        // Whether the device can reach the internet; unset, it can.
        std::function<bool()> internetReachable;
    };
    static Cache& GetCache();
    static void SetInternetReachability(std::function<bool()> isReachable);
    static bool IsInternetReachable();

    AdsPlacementObject() = default;
    explicit AdsPlacementObject(AdsPlacement placement) : _placement(placement) {}

    template <class V>
    void Fields(V& v) {
        v("_placement", _placement);
    }

    AdsPlacement Placement() const { return _placement; }
    AdsType AdType() const { return _adType; }
    bool IsAvailable() const { return _isAvailable; }

    // Recomputes type and verdict from the ads configuration, the player's progress, the remote timings
    // and this placement's last show, and logs the figures.
    void UpdateState();
    bool IsReadyToFire() const { return _isAvailable && IsAdsLoaded(); }
    // An ad of the type is ready, or, for a rewarded placement, at least an interstitial.
    bool IsAdsLoaded() const;
    // The owner displays the offer.
    void OnShown();
    engine::tasks::Task<AdsResult> Show();
    engine::tasks::Task<AdsDetailedResult> TryShow();
    // Records a show now without showing anything.
    void SetAsShown();
    // The placement's idle interval in the configuration; 0 without one.
    float GetInterval() const;

private:
    // The type a show uses: a rewarded placement with no rewarded ad ready shows an interstitial.
    AdsType ShowType() const;
    static void RecordView(AdsType type);

    AdsPlacement _placement = AdsPlacement::Revive;
    AdsType _adType = AdsType::Interstitial;
    bool _isAvailable = false;
    float _lastShowTime = std::numeric_limits<float>::lowest();
    int _lastPassedLevel = 0;
};

}  // namespace game::services
