// The player's saved switches: sound effects, music, haptics (GameSettingsSavedData.json).
#pragma once

#include "game/data/tracking_changes.h"

namespace game::data {

class GameSettingsSavedData final : public ITrackingChanges {
public:
    static constexpr const char* TypeName = "GameSettingsSavedData";

    template <class V>
    void Fields(V& v) {
        v("_sound", _sound);
        v("_music", _music);
        v("_vibro", _vibro);
    }

    // Setters mark the record dirty, also when the value does not change.
    bool Sound() const { return _sound; }
    void SetSound(bool v) { _sound = v, _isDirty = true; }
    bool Music() const { return _music; }
    void SetMusic(bool v) { _music = v, _isDirty = true; }
    bool Vibration() const { return _vibro; }
    void SetVibration(bool v) { _vibro = v, _isDirty = true; }

    bool IsDirty() const override { return _isDirty; }
    void SetIsDirty(bool v) { _isDirty = v; }
    void NotifyOnSave() override { _isDirty = false; }

private:
    bool _sound = true;
    bool _music = true;
    bool _vibro = true;
    bool _isDirty = false;
};

}  // namespace game::data
