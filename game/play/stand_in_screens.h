// Stand-in for the game screen until it exists: its decisions by a fixed policy (and Escape for the
// menu). It implements the seams the screen will.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/di/container.h"
#include "game/play/game_flow_settings.h"
#include "game/play/i_level_end_handler.h"
#include "game/play/i_revive_request_handler.h"

namespace game::play {

class GameController;
class ReviveController;

// Answers the revive offers and the level ends of the game scene with GameFlowSettings' policy, after its
// delay; counts how it answered.
class StandInGameScreen final : public engine::Component,
                                public engine::di::IInjectable,
                                public IReviveRequestHandler,
                                public ILevelEndHandler {
public:
    struct Answers {
        int paid = 0, watched = 0, refused = 0;
    };

    // Takes the scene's game controller and revive rules and becomes their request and end handler.
    void Inject(engine::di::Injector& in) override;

    engine::tasks::Task<bool> RequestRevive(level::ReviveData data) override;
    engine::tasks::Task<LevelEndChoice> OnLevelEnded(const level::LevelCompletedData& data) override;
    const Answers& Counts() const { return _answers; }

    void Update() override;

private:
    engine::tasks::Task<bool> Answer(level::ReviveData data);

    engine::Ref<GameController> _gameController;
    std::shared_ptr<ReviveController> _revive;
    Answers _answers;
};

}  // namespace game::play
