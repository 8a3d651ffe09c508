// Creates a wall; its object name takes the walls theme of the given setting.
#pragma once

#include "game/data/setting.h"
#include "game/level/base_content_factory.h"
#include "game/level/wall_content_data.h"
#include "game/level/walls/wall_content.h"

namespace game::level {

// Plugs the wall content and its data type into the shared content factory: the overrides supply
// the path category, the name pattern and the part of the name that depends on the setting. A null
// setting is accepted and not dereferenced. Default construction delegates to the constructor
// taking data.
class WallsContentFactory final : public BaseContentFactory<WallContent, WallContentData> {
public:
    WallsContentFactory() : WallsContentFactory(DefaultData()) {}
    explicit WallsContentFactory(std::shared_ptr<WallContentData> data)
        : BaseContentFactory(std::move(data)) {}
    std::string PathCategory() const override { return "Walls"; }
    std::string PathObjectName() const override { return "Wall{0}"; }
    std::string GetSettingName(const data::Setting* setting) const override {
        return setting ? setting->Walls() : "";
    }
    std::shared_ptr<BaseContentFactory<>> Copy() const override { return CopyAs<WallsContentFactory>(); }
};

}  // namespace game::level
