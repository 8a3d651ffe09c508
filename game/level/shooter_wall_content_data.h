// The record of a shooter wall: its stored damage and its rhythm.
#pragma once

#include <memory>

#include "game/level/i_content_data.h"

namespace game::level {

// Holds a shooter wall's two stored values and lets generic code copy, compare and visit them. A
// new field must be added to Equals and Fields by hand, while Copy picks it up through the copy
// constructor.
class ShooterWallContentData final : public IContentData {
public:
    ShooterWallContentData() = default;

    std::shared_ptr<IContentData> Copy() const override {
        return std::make_shared<ShooterWallContentData>(*this);
    }
    bool Equals(const IContentData* other) const override {
        // The cast gives null both for a null argument and for a record of another type, so either
        // compares unequal.
        auto* o = dynamic_cast<const ShooterWallContentData*>(other);
        return o && o->Damage == Damage && o->ShootInterval == ShootInterval;
    }
    template <class V>
    void Fields(V& v) {
        v("Damage", Damage);
        v("ShootInterval", ShootInterval);
    }

    int Damage = 1;
    float ShootInterval = 1.3f;
};

}  // namespace game::level
