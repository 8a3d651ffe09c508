// The record of a wall: its style.
#pragma once

#include <memory>

#include "game/level/i_content_data.h"
#include "game/level/i_wall.h"

namespace game::level {

// Stores a wall's style as a content record that can be copied, compared by value and visited
// field by field.
class WallContentData final : public IContentData {
public:
    WallContentData() = default;
    explicit WallContentData(WallStyle style) : Style(style) {}
    std::shared_ptr<IContentData> Copy() const override { return std::make_shared<WallContentData>(*this); }
    bool Equals(const IContentData* other) const override {
        // The cast gives null both for a null argument and for a record of another type, so either
        // compares as unequal.
        auto* o = dynamic_cast<const WallContentData*>(other);
        return o && o->Style == Style;
    }
    template <class V>
    void Fields(V& v) {
        v("Style", Style);
    }

    WallStyle Style = WallStyle::Default;
};

}  // namespace game::level
