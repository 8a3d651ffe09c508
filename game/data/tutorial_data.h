// Which tutorial steps the player has done (TutorialData.json).
#pragma once

#include "game/data/tracking_changes.h"

namespace game::data {

// Holds two saved completion flags and one unsaved dirty flag. Either completion setter raises the
// dirty flag, even when the value stays the same, and NotifyOnSave lowers it once the record is
// written.
class TutorialData final : public ITrackingChanges {
public:
    static constexpr const char* TypeName = "TutorialData";

    // Reading through Fields fills the members directly, past the setters, so loading does not
    // mark the record dirty.
    template <class V>
    void Fields(V& v) {
        v("_swipingStepCompleted", _swipingStepCompleted);
        v("_deathStepCompleted", _deathStepCompleted);
    }

    bool SwipingStepCompleted() const { return _swipingStepCompleted; }
    void SetSwipingStepCompleted(bool v) { _swipingStepCompleted = v, _isDirty = true; }
    bool DeathStepCompleted() const { return _deathStepCompleted; }
    void SetDeathStepCompleted(bool v) { _deathStepCompleted = v, _isDirty = true; }

    bool IsDirty() const override { return _isDirty; }
    void SetIsDirty(bool v) { _isDirty = v; }
    void NotifyOnSave() override { _isDirty = false; }

private:
    bool _swipingStepCompleted = false;
    bool _deathStepCompleted = false;
    bool _isDirty = false;
};

}  // namespace game::data
