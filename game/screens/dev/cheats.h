// The cheat menu's actions on the game: god mode and booster counts.
#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/di/container.h"
#include "engine/ui/text.h"
#include "game/meta/boosters/booster_id.h"
#include "game/play/i_revive_request_handler.h"

namespace game::play {
class ReviveController;
}
namespace game::meta {
class BoostersController;
}

namespace game::screens {

class AnimatedButton;

// God mode: while on, this cheat answers the revive controller's requests, granting each at once (no
// offer, nothing paid); off gives the requests back to the game screen.
class InfiniteReviveCheat final : public engine::Component,
                                  public engine::di::IInjectable,
                                  public play::IReviveRequestHandler {
public:
    void Inject(engine::di::Injector& in) override;
    // The handler the requests go back to when god mode goes off; unset, the one asking when god mode
    // goes on.
    void SetGameScreen(engine::Ref<play::IReviveRequestHandler> gameUI) { _gameUI = std::move(gameUI); }
    // Set directly where there is no container (the gallery, tests).
    void SetReviveController(std::shared_ptr<play::ReviveController> revive) { _revive = std::move(revive); }

    bool GodMode() const { return _godMode; }
    void SetGodMode(bool isActive);
    engine::tasks::Task<bool> RequestRevive(level::ReviveData data) override;

private:
    engine::Ref<play::IReviveRequestHandler> _gameUI;
    std::shared_ptr<play::ReviveController> _revive;
    bool _godMode = false;
};

// One more or one less of a booster.
class BoostersCheat final : public engine::Component, public engine::di::IInjectable {
public:
    void Inject(engine::di::Injector& in) override;
    void SetBoosters(std::shared_ptr<meta::BoostersController> boosters) { _boosters = std::move(boosters); }
    void AddBooster(meta::BoosterID id);
    // At a count of 0 this logs the refusal and changes nothing.
    void RemoveBooster(meta::BoosterID id);

private:
    std::shared_ptr<meta::BoostersController> _boosters;
};

// One booster's row: its name, a button that removes one and one that adds one.
class CheatBoosterButton final : public engine::Component {
public:
    struct Def {
        meta::BoosterID boosterID = meta::BoosterID::Shild;
        engine::Ref<AnimatedButton> addButton, removeButton;
        engine::Ref<engine::ui::Text> name;
    };
    explicit CheatBoosterButton(Def def) : _def(std::move(def)) {}
    // The booster and +1 or -1.
    engine::Event<meta::BoosterID, int> ChangeClicked;
    meta::BoosterID BoosterID() const { return _def.boosterID; }

protected:
    void Awake() override;

private:
    Def _def;
};

}  // namespace game::screens
