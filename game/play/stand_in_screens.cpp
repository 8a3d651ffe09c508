// The stand-in screens.
#include "game/play/stand_in_screens.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/platform/input.h"
#include "engine/tasks/destroy_token.h"
#include "engine/tasks/waits.h"
#include "game/data/db.h"
#include "game/play/game_controller.h"
#include "game/play/loading_service.h"
#include "game/play/main_menu_controller.h"
#include "game/play/main_menu_input_panel.h"
#include "game/play/revive_controller.h"

namespace game::play {

using engine::platform::Input;
using engine::platform::KeyCode;

// Plays the part of the two screens by fixed rules. The game screen registers itself as the
// handler of revive requests and level ends, waits the policy's delay and returns the policy's
// answer; the menu screen waits for the loading process and then starts the current level once.
// The coroutines may outlive their component, so they hold a Ref to it and test that after a wait
// before touching its members.
void StandInGameScreen::Inject(engine::di::Injector& in) {
    // A repeated injection changes nothing once the revive rules are held.
    if (_revive) return;
    in(_gameController);
    in(_revive);
    _revive->Assign(engine::Ref<IReviveRequestHandler>(this));
    if (GameController* controller = _gameController.Get())
        controller->Assign(engine::Ref<ILevelEndHandler>(this));
}

void StandInGameScreen::Update() {
    if (Input::GetKeyDown(KeyCode::Escape))
        if (GameController* controller = _gameController.Get()) controller->BackToMainMenu();
}

engine::tasks::Task<bool> StandInGameScreen::RequestRevive(level::ReviveData data) {
    // An offer that cannot be taken is not shown.
    if (!data.IsAvailable) {
        // Counted as a refusal at once, without the answer delay.
        ++_answers.refused;
        co_return false;
    }
    engine::Ref<StandInGameScreen> self(this);
    auto pause = engine::tasks::Delay(GameFlowSettings::Current().policy.answerDelay,
                                      engine::tasks::GetCancellationTokenOnDestroy(*this));
    co_await pause;
    if (!self) co_return false;
    auto answer = self->Answer(data);
    co_return co_await answer;
}

engine::tasks::Task<bool> StandInGameScreen::Answer(level::ReviveData) {
    // This copy keeps the revive rules alive during the ad even if the screen is destroyed
    // meanwhile.
    std::shared_ptr<ReviveController> revive = _revive;
    engine::Ref<StandInGameScreen> self(this);
    const ReviveAnswer policy = GameFlowSettings::Current().policy.revive;
    const bool pay =
        policy == ReviveAnswer::Pay || (policy == ReviveAnswer::PayOrWatch && revive->CanUserPayForRevive());
    // The ad is the fallback for a player who cannot pay, not for a purchase that fails: with
    // PayOrWatch and enough means, pay is true and watch false, so a failed TryPurchase ends as
    // refused.
    const bool watch = policy == ReviveAnswer::WatchAd || (policy == ReviveAnswer::PayOrWatch && !pay);
    bool revived = false;
    if (pay) {
        revived = revive->TryPurchase();
        if (revived) ++_answers.paid;
    } else if (watch) {
        auto show = revive->TryWatchAds();
        const services::AdsDetailedResult result = co_await show;
        revived = result.Success;
        if (revived && self) ++self->_answers.watched;
    }
    // Covers a policy that neither pays nor watches, a failed purchase and an unsuccessful ad
    // alike.
    if (!revived && self) ++self->_answers.refused;
    engine::Debug::LogFormat("Stand-in game screen: revive offer ({}) answered {}", ToString(policy),
                             revived ? "yes" : "no");
    co_return revived;
}

engine::tasks::Task<LevelEndChoice> StandInGameScreen::OnLevelEnded(const level::LevelCompletedData& data) {
    const StandInPolicy policy = GameFlowSettings::Current().policy;
    // Chosen before the wait because data is a reference, which the coroutine does not keep alive
    // while suspended.
    const LevelEndChoice choice = data.Success ? policy.afterWin : policy.afterLoss;
    auto pause =
        engine::tasks::Delay(policy.answerDelay, engine::tasks::GetCancellationTokenOnDestroy(*this));
    co_await pause;
    co_return choice;
}

void StandInMenuScreen::Start() {
    if (MainMenuInputPanel* input = _def.input.Get())
        _clicked = input->Clicked.Add([this](engine::Vector2) { Play(); });
    if (engine::render::TextRenderer* label = _def.label.Get()) label->SetText("slidemaze\nloading");
}

void StandInMenuScreen::Update() {
    // The menu is behind the loading screen until the loading process ends.
    if (!_ready && LoadingService::GetTask().IsCompleted()) {
        _ready = true;
        if (engine::render::TextRenderer* label = _def.label.Get()) {
            std::shared_ptr<data::Level> level = MainMenuController::GetCurrentLevel();
            // Level indices count from zero, so index 0 is shown as level 1, which is also the
            // text when there is no current level.
            label->SetText(fmt::format("slidemaze\nlevel {}\ntap to play", level ? level->Index() + 1 : 1));
        }
    }
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space)) Play();
}

void StandInMenuScreen::OnDestroy() {
    // The listener captures a bare this, so it must be gone before the component is.
    if (MainMenuInputPanel* input = _def.input.Get()) input->Clicked.Remove(_clicked);
}

void StandInMenuScreen::Play() {
    MainMenuController* controller = _def.controller.Get();
    if (!_ready || _playing || !controller) return;
    // Set before the start and never reset, so further taps or keys cannot launch the level twice.
    // A missing controller returns earlier and leaves it false.
    _playing = true;
    controller->PlayCurrentLevel().Forget();
}

}  // namespace game::play
