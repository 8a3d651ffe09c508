// Creates a secret wall; its theme slot is always empty.
#pragma once

#include "game/level/base_content_factory.h"
#include "game/level/empty_content_data.h"
#include "game/level/walls/secret_wall.h"

namespace game::level {

// Pairs SecretWall content with an empty record and places it under the "Walls" category, with an
// object name that has a {0} slot. A copy is a new factory built on EmptyContentData::Instance()
// rather than on this factory's own record.
class SecretWallFactory final : public BaseContentFactory<SecretWall, EmptyContentData> {
public:
    SecretWallFactory() : SecretWallFactory(DefaultData()) {}
    explicit SecretWallFactory(std::shared_ptr<EmptyContentData> data)
        : BaseContentFactory(std::move(data)) {}
    std::string PathCategory() const override { return "Walls"; }
    std::string PathObjectName() const override { return "SecterWall{0}"; }
    std::shared_ptr<BaseContentFactory<>> Copy() const override {
        auto f = std::make_shared<SecretWallFactory>(EmptyContentData::Instance());
        // Rotation is not a constructor argument, so a copy made without this line would lose it.
        f->SetRotation(rotation);
        return f;
    }
};

}  // namespace game::level
