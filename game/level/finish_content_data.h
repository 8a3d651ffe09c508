// The record of the finish: no fields.
#pragma once

#include <memory>

#include "game/level/i_content_data.h"

namespace game::level {

// Carries no settings, so a copy differs from its source only in identity.
class FinishContentData final : public IContentData {
public:
    FinishContentData() = default;

    std::shared_ptr<IContentData> Copy() const override { return std::make_shared<FinishContentData>(*this); }
    bool Equals(const IContentData* other) const override {
        // The cast gives null for a null or foreign record, so any two finish records compare
        // equal.
        auto* o = dynamic_cast<const FinishContentData*>(other);
        return o;
    }
    template <class V>
    void Fields(V&) {}
};

}  // namespace game::level
