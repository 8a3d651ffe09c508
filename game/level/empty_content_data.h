// The record of contents without settings (secret walls, static spikes, ricochets): one shared instance.
#pragma once

#include <memory>

#include "game/level/i_content_data.h"

namespace game::level {

class EmptyContentData final : public IContentData {
public:
    static const std::shared_ptr<EmptyContentData>& Instance();

    std::shared_ptr<IContentData> Copy() const override { return Instance(); }
    bool Equals(const IContentData* other) const override {
        return dynamic_cast<const EmptyContentData*>(other) != nullptr;
    }
    template <class V>
    void Fields(V&) {}
};

}  // namespace game::level
