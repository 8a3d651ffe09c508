// The user record's dictionaries and level results.
#include "game/data/user.h"

#include "engine/core/log.h"

namespace game::data {

// Turns changes of the user record into its dirty flag. Each dictionary getter subscribes a
// handler on first use, and the handler only raises the flag; the destructor removes those
// subscriptions because their lambdas capture this. Level results grow the level list and raise
// the flag only on a real change.
User::~User() {
    if (_resSubscription) _resources.Changed.Remove(*_resSubscription);
    if (_boostSubscription) _unlockedBoosters.Changed.Remove(*_boostSubscription);
}

DumpDictionary<std::string, int>& User::Resources() {
    // The stored id guards against a second handler, which the destructor could not remove.
    if (!_resSubscription)
        _resSubscription =
            _resources.Changed.Add([this](const std::string& k, int v) { OnResourcesChanged(k, v); });
    return _resources;
}

DumpDictionary<std::string, bool>& User::UnlockedBoosters() {
    if (!_boostSubscription)
        _boostSubscription =
            _unlockedBoosters.Changed.Add([this](const std::string& k, bool v) { OnBoostersChanged(k, v); });
    return _unlockedBoosters;
}

void User::OnResourcesChanged(const std::string&, int) {
    _isDirty = true;
}

void User::OnBoostersChanged(const std::string&, bool) {
    _isDirty = true;
}

void User::OnLevelCompleted(int levelIndex, bool succsess, int rank) {
    if (levelIndex < 0) {
        engine::Debug::LogWarningFormat("User: ignored the result of level index {} (not a catalogue index)",
                                        levelIndex);
        return;
    }
    bool changed = false;
    // Index 3 on an empty list appends four entries. This also happens for a lost level, and the
    // growth alone marks the record dirty.
    while (_levels.size() <= static_cast<std::size_t>(levelIndex)) {
        _levels.emplace_back();
        changed = true;
    }
    LevelSavedData& entry = _levels[static_cast<std::size_t>(levelIndex)];
    if (succsess) {
        if (!entry.IsCompleted()) {
            entry.SetIsCompleted(true);
            changed = true;
        }
        // With rank 2 saved, a new rank 1 or 2 changes nothing.
        if (rank > entry.Rank()) {
            entry.SetRank(rank);
            changed = true;
        }
    }
    if (changed) _isDirty = true;
}

}  // namespace game::data
