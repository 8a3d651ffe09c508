// Who asks the player whether to pay (or watch an ad) for an offered revive: the game screen.
#pragma once

#include "engine/tasks/task.h"
#include "game/level/revive_data.h"

namespace game::play {

class IReviveRequestHandler {
public:
    virtual ~IReviveRequestHandler() = default;
    // True: revive. The handler pays (ReviveController::TryPurchase) or shows the ad (TryWatchAds) itself
    // and answers true only when that succeeded; an offer it cannot make (IsAvailable false) is false.
    virtual engine::tasks::Task<bool> RequestRevive(level::ReviveData data) = 0;
};

}  // namespace game::play
