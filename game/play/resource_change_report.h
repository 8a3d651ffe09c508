// Every change of the player's balance reported to analytics, for as long as the returned handle lives.
#pragma once

#include <memory>

#include "engine/rx/disposable.h"
#include "game/meta/resources_controller.h"

namespace game::play {

engine::rx::DisposablePtr ReportResourceChanges(const std::shared_ptr<meta::ResourcesController>& resources);

}  // namespace game::play
