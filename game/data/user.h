// The player's saved progress, resources, boosters, counters and times (User.json).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/data/dump_dictionary.h"
#include "game/data/level_saved_data.h"
#include "game/data/tracking_changes.h"

namespace game::data {

class User final : public ITrackingChanges {
public:
    static constexpr const char* TypeName = "User";

    User() = default;
    // The dictionaries' subscriptions point back at this record.
    User(const User&) = delete;
    User& operator=(const User&) = delete;
    ~User() override;

    template <class V>
    void Fields(V& v) {
        v("_sessionNumber", _sessionNumber);
        v("_levelsPlayed", _levelsPlayed);
        v("_currentLevel", _currentLevel);
        v("_maxLevel", _maxLevel);
        v("_resources", _resources);
        v("_unlockedBoosters", _unlockedBoosters);
        v("_levels", _levels);
        v("_hasReview", _hasReview);
        v("_interstitialAdViews", _interstitialAdViews);
        v("_rewardedAdViews", _rewardedAdViews);
        v("_lastSpinTime", _lastSpinTime);
        v("_gotFreeSpin", _gotFreeSpin);
        v("_offerEndTime", _offerEndTime);
    }

    // Every setter marks the record dirty, also when the value does not change.
    int SessionNumber() const { return _sessionNumber; }
    void SetSessionNumber(int v) { Set(_sessionNumber, v); }
    int LevelsPlayed() const { return _levelsPlayed; }
    void SetLevelsPlayed(int v) { Set(_levelsPlayed, v); }
    int CurrentLevel() const { return _currentLevel; }
    void SetCurrentLevel(int v) { Set(_currentLevel, v); }
    int MaxLevel() const { return _maxLevel; }
    void SetMaxLevel(int v) { Set(_maxLevel, v); }
    bool HasReview() const { return _hasReview; }
    void SetHasReview(bool v) { Set(_hasReview, v); }
    int InterstitialAdViews() const { return _interstitialAdViews; }
    void SetInterstitialAdViews(int v) { Set(_interstitialAdViews, v); }
    int RewardedAdViews() const { return _rewardedAdViews; }
    void SetRewardedAdViews(int v) { Set(_rewardedAdViews, v); }
    // Local wall-clock ticks (see DateTimeTicks); 0 means not set.
    int64_t LastSpinTime() const { return _lastSpinTime; }
    void SetLastSpinTime(int64_t v) { Set(_lastSpinTime, v); }
    bool GotFreeSpin() const { return _gotFreeSpin; }
    void SetGotFreeSpin(bool v) { Set(_gotFreeSpin, v); }
    int64_t OfferEndTime() const { return _offerEndTime; }
    void SetOfferEndTime(int64_t v) { Set(_offerEndTime, v); }

    // From the first read on, every SetValue on the dictionary marks the record dirty.
    DumpDictionary<std::string, int>& Resources();
    DumpDictionary<std::string, bool>& UnlockedBoosters();
    // Position i is the catalogue level with index i.
    const std::vector<LevelSavedData>& LevelsData() const { return _levels; }

    void OnResourcesChanged(const std::string& key, int value);
    void OnBoostersChanged(const std::string& key, bool value);
    // Records a level's result: entries up to it are created, a win marks it completed and keeps the best
    // rank. Dirty only when something changed. A negative index is refused with a warning.
    void OnLevelCompleted(int levelIndex, bool succsess, int rank);

    bool IsDirty() const override { return _isDirty; }
    void SetIsDirty(bool v) { _isDirty = v; }
    void NotifyOnSave() override { _isDirty = false; }

private:
    template <class T>
    void Set(T& field, T value) {
        field = value;
        _isDirty = true;
    }

    int _sessionNumber = 0;
    int _levelsPlayed = 0;
    int _currentLevel = 0;
    int _maxLevel = 0;
    DumpDictionary<std::string, int> _resources;
    DumpDictionary<std::string, bool> _unlockedBoosters;
    std::vector<LevelSavedData> _levels;
    bool _hasReview = false;
    int _interstitialAdViews = 0;
    int _rewardedAdViews = 0;
    int64_t _lastSpinTime = 0;
    bool _gotFreeSpin = false;
    int64_t _offerEndTime = 0;

    std::optional<engine::EventHandlerId> _resSubscription;
    std::optional<engine::EventHandlerId> _boostSubscription;
    bool _isDirty = false;
};

}  // namespace game::data
