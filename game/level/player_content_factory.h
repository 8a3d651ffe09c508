// Creates the hero in the start cell.
#pragma once

#include "game/level/base_content_factory.h"
#include "game/level/player_content_data.h"
#include "game/play/player_behaviour.h"

namespace game::level {

// Binds the hero's behaviour to its content record and names one fixed template, "Player" in the
// category "Main", whatever the record holds; the remaining steps of creation come from the base
// factory.
class PlayerContentFactory final : public BaseContentFactory<play::PlayerBehaviour, PlayerContentData> {
public:
    PlayerContentFactory() : PlayerContentFactory(DefaultData()) {}
    explicit PlayerContentFactory(std::shared_ptr<PlayerContentData> data)
        : BaseContentFactory(std::move(data)) {}
    std::string PathCategory() const override { return "Main"; }
    std::string PathObjectName() const override { return "Player"; }
    bool IsRotate() const override { return true; }
    std::shared_ptr<BaseContentFactory<>> Copy() const override { return CopyAs<PlayerContentFactory>(); }
};

}  // namespace game::level
