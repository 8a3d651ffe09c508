// Points the game scene's camera at the hero of each level that loads.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "game/play/camera_controller.h"

namespace game::play {

class CameraOnHero final : public engine::Component {
public:
    engine::Ref<CameraController> camera;

    void Awake() override;
    void OnDestroy() override;

private:
    engine::EventHandlerId _handler = 0;
};

}  // namespace game::play
