// The level-end record's live counts.
#include "game/level/level_completed_data.h"

#include "game/play/level_progress.h"

namespace game::level {

// The getters read the shared progress afresh, so results may change between calls on one message;
// a default-constructed message has none and reports zero.
int LevelCompletedData::StartCount() const {
    return _progress ? _progress->Stars().Value() : 0;
}

int LevelCompletedData::KeysCount() const {
    return _progress ? _progress->Keys().Value() : 0;
}

float LevelCompletedData::CollectablesProgress() const {
    return _progress ? _progress->CollectablesProgress().Value() : 0.0f;
}

}  // namespace game::level
