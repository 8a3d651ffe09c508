// The hero's content record: its score at level start.
#pragma once

#include <memory>

#include "game/level/i_content_data.h"

namespace game::level {

// Holds the hero's starting score as a content record that can be copied, compared by value and
// visited field by field.
class PlayerContentData final : public IContentData {
public:
    PlayerContentData() = default;
    explicit PlayerContentData(int startScores) : StartScores(startScores) {}

    std::shared_ptr<IContentData> Copy() const override {
        return std::make_shared<PlayerContentData>(StartScores);
    }
    bool Equals(const IContentData* other) const override {
        // The cast yields null for a null argument or a record of another type, so both compare as
        // unequal.
        auto* o = dynamic_cast<const PlayerContentData*>(other);
        return o && o->StartScores == StartScores;
    }
    template <class V>
    void Fields(V& v) {
        v("StartScores", StartScores);
    }

    int StartScores = 2;
};

}  // namespace game::level
