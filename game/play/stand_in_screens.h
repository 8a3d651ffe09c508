// Stand-ins for the screens until they exist: the game screen's decisions by a fixed policy (and Escape
// for the menu), and the main menu's play on a tap. They implement the seams the screens will.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/di/container.h"
#include "engine/render/text_renderer.h"
#include "game/play/game_flow_settings.h"
#include "game/play/i_level_end_handler.h"
#include "game/play/i_revive_request_handler.h"

namespace game::play {

class GameController;
class MainMenuController;
class MainMenuInputPanel;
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

// A title with the level to play; a tap anywhere (or Return) plays it.
class StandInMenuScreen final : public engine::Component {
public:
    struct Def {
        engine::Ref<MainMenuController> controller;
        engine::Ref<MainMenuInputPanel> input;
        engine::Ref<engine::render::TextRenderer> label;
    };
    void SetDef(Def def) { _def = std::move(def); }
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Play();

    Def _def;
    engine::EventHandlerId _clicked = 0;
    bool _ready = false;
    bool _playing = false;
};

}  // namespace game::play
