// God mode and booster cheats.
#include "game/screens/dev/cheats.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/log.h"
#include "game/meta/boosters/boosters_controller.h"
#include "game/play/revive_controller.h"
#include "game/screens/animations/animated_button.h"

namespace game::screens {

// Gives the cheat menu control over revive requests and booster counts. God mode works by swapping
// the revive controller's handler: the cheat assigns itself, and assigns the remembered handler
// when switched off. A booster row only raises ChangeClicked with its booster and a step, which
// the menu turns into a call on BoostersCheat. Without their controllers, injected or set
// directly, the cheats leave the game as it is.
void InfiniteReviveCheat::Inject(engine::di::Injector& in) {
    in(_revive);
}

void InfiniteReviveCheat::SetGodMode(bool isActive) {
    _godMode = isActive;
    engine::Debug::Log(fmt::format("GOD MODE: {}", isActive ? "True" : "False"));
    if (!_revive) return;
    // The game screen asks until god mode takes over.
    if (isActive && !_gameUI && _revive->RequestHandler().Get() != this) _gameUI = _revive->RequestHandler();
    // The remembered handler is kept after it is given back, so later rounds return to the same
    // one unless SetGameScreen names another.
    _revive->Assign(isActive ? engine::Ref<play::IReviveRequestHandler>(this) : _gameUI);
}

engine::tasks::Task<bool> InfiniteReviveCheat::RequestRevive(level::ReviveData) {
    co_return true;
}

void BoostersCheat::Inject(engine::di::Injector& in) {
    in(_boosters);
}

void BoostersCheat::AddBooster(meta::BoosterID id) {
    if (_boosters) _boosters->AddBooster(meta::BoosterIDs::Name(id), 1);
}

void BoostersCheat::RemoveBooster(meta::BoosterID id) {
    if (!_boosters) return;
    // The controller refuses by throwing, and catching it here keeps the exception from escaping
    // through the button's click.
    try {
        _boosters->RemoveBooster(meta::BoosterIDs::Name(id), 1);
    } catch (const std::exception& e) {
        engine::Debug::LogWarning(
            fmt::format("Cheat: cannot remove a {} booster: {}", meta::BoosterIDs::Name(id), e.what()));
    }
}

void CheatBoosterButton::Awake() {
    if (engine::ui::Text* name = _def.name.Get()) name->SetText(meta::BoosterIDs::Name(_def.boosterID));
    engine::Ref<CheatBoosterButton> self(this);
    if (AnimatedButton* add = _def.addButton.Get())
        add->onClick += [self] {
            if (self) self->ChangeClicked.Invoke(self->_def.boosterID, 1);
        };
    if (AnimatedButton* remove = _def.removeButton.Get())
        remove->onClick += [self] {
            if (self) self->ChangeClicked.Invoke(self->_def.boosterID, -1);
        };
}

}  // namespace game::screens
