// The record of dynamic spikes: how they are set off and their delays.
#pragma once

#include <memory>

#include "game/level/i_content_data.h"

namespace game::level {

// Stores how spikes are set off and their two delays, and lets generic code copy, compare and
// visit these values.
enum class SpikesActionType { Timer = 0, Trigger = 1 };

class DynamicSpikesData final : public IContentData {
public:
    DynamicSpikesData() = default;

    std::shared_ptr<IContentData> Copy() const override { return std::make_shared<DynamicSpikesData>(*this); }
    bool Equals(const IContentData* other) const override {
        auto* o = dynamic_cast<const DynamicSpikesData*>(other);
        // A null or a record of another type fails the cast and compares unequal; the delays must
        // match exactly, with no tolerance.
        return o && o->ActionType == ActionType && o->StartDelay == StartDelay && o->LoopDelay == LoopDelay;
    }
    template <class V>
    void Fields(V& v) {
        v("ActionType", ActionType);
        v("StartDelay", StartDelay);
        v("LoopDelay", LoopDelay);
    }

    SpikesActionType ActionType = SpikesActionType::Timer;
    float StartDelay = 0.0f;
    float LoopDelay = 1.4f;
};

}  // namespace game::level
