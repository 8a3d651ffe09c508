// Creates dynamic spikes.
#pragma once

#include "game/level/base_content_factory.h"
#include "game/level/dynamic_spikes_data.h"
#include "game/level/spikes/dynamic_spikes.h"

namespace game::level {

// Ties the spikes behaviour to its data record and supplies the category and object name for its
// path.
class DynamicSpikesFactory final : public BaseContentFactory<DynamicSpikes, DynamicSpikesData> {
public:
    // Without a given record the factory delegates to the other constructor with default data, so
    // both routes share one initialisation.
    DynamicSpikesFactory() : DynamicSpikesFactory(DefaultData()) {}
    explicit DynamicSpikesFactory(std::shared_ptr<DynamicSpikesData> data)
        : BaseContentFactory(std::move(data)) {}
    std::string PathCategory() const override { return "Traps"; }
    std::string PathObjectName() const override { return "DynamicSpikes"; }
    std::shared_ptr<BaseContentFactory<>> Copy() const override { return CopyAs<DynamicSpikesFactory>(); }
};

}  // namespace game::level
