// Saving every changed record.
#include "game/data/game_data.h"

#include "engine/core/log.h"

namespace game::data {

void GameData::SaveAll() {
    // Index walk: the cache must not grow during a save, but if it did, nothing here would dangle.
    for (std::size_t i = 0; i < _data.size(); ++i) {
        Entry entry = _data[i];
        ITrackingChanges* tracking = entry.type->tracking(entry.record.get());
        if (tracking && !tracking->IsDirty()) continue;
        SaveDataResult result =
            _storage->Save(std::static_pointer_cast<const void>(entry.record), *entry.type);
        if (result.Success) {
            if (tracking) tracking->NotifyOnSave();
        } else {
            engine::Debug::LogException(std::string("Saving ") + entry.type->name +
                                        " failed: " + ErrorText(result.Error));
        }
    }
}

}  // namespace game::data
