// Creates a ricochet tile.
#pragma once

#include "game/level/base_content_factory.h"
#include "game/level/empty_content_data.h"
#include "game/level/ricochets/ricochet_obstacle.h"

namespace game::level {

// Ties ricochet tiles to the template registered under "LevelObjects/Specials/Ricochet": the
// category and object name given here are the last two parts of that path. Turning is switched on
// because the tile's redirections are child transforms that turn with it.
class RicochetContentFactory final : public BaseContentFactory<RicochetObstacle, EmptyContentData> {
public:
    RicochetContentFactory() : RicochetContentFactory(DefaultData()) {}
    explicit RicochetContentFactory(std::shared_ptr<EmptyContentData> data)
        : BaseContentFactory(std::move(data)) {}
    std::string PathCategory() const override { return "Specials"; }
    std::string PathObjectName() const override { return "Ricochet"; }
    bool IsRotate() const override { return true; }
    std::shared_ptr<BaseContentFactory<>> Copy() const override {
        auto f = std::make_shared<RicochetContentFactory>(EmptyContentData::Instance());
        // The constructor takes only a record, so the turn is handed over here; without it the
        // copy would redirect slides along other axes.
        f->SetRotation(rotation);
        return f;
    }
};

}  // namespace game::level
