// The game screen's flows: after a level, the revive offer, the wheel prize, the secret booster's fade.
#include "game/screens/game/game_ui.h"

#include <functional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tasks/destroy_token.h"
#include "engine/tasks/waits.h"
#include "engine/tween/tweens.h"
#include "game/data/db.h"
#include "game/data/level.h"
#include "game/foundation/changes_resgistry.h"
#include "game/foundation/executable.h"
#include "game/meta/boosters/booster_id.h"
#include "game/meta/boosters/boosters_controller.h"
#include "game/meta/resources_controller.h"
#include "game/meta/resources_system_extensions.h"
#include "game/meta/resources_view_data_config.h"
#include "game/meta/wheel/wheel_of_luck_config.h"
#include "game/play/camera_controller.h"
#include "game/play/game_controller.h"
#include "game/play/levels_loader.h"
#include "game/play/revive_controller.h"
#include "game/screens/back_key_handler.h"
#include "game/screens/boosters/boosters_input_handler.h"
#include "game/screens/boosters/boosters_panel_view.h"
#include "game/screens/dialogs/level_dialogs.h"
#include "game/screens/hud/hud_widgets.h"
#include "game/screens/loading/loading_screen.h"
#include "game/screens/settings_screen.h"
#include "game/screens/ui_analytics.h"
#include "game/screens/views/simple_view.h"

namespace game::screens {

using play::LevelEndChoice;

namespace {

// Listens to a dialog's events until the first of them is raised and remembers which; the listeners go
// with it (or when the first one fires), so a later event of the dialog reaches no old question.
class Choice {
public:
    // The answer sits behind a shared_ptr because the event listeners and the wait predicate hold
    // it too: they use the shared optional and do not reach back into this object.
    Choice() = default;
    // A copy would share the answer and carry the same removal functions, so destroying it would
    // take the listeners away from the original while that one is still waiting.
    Choice(const Choice&) = delete;
    Choice& operator=(const Choice&) = delete;
    ~Choice() { Clear(); }

    // The event must be a member of the owner, since it is kept by reference and touched later
    // only if the owner still exists. The value is what Chosen() answers when this event comes
    // first.
    void Listen(engine::Object& owner, engine::Event<>& event, int value) {
        const engine::EventHandlerId id = event.Add([chosen = _chosen, value] {
            // Tests whether an answer is present, not what it is, so 0 counts as an answer. If
            // events with 0 and then 1 are raised, 0 stays.
            if (!*chosen) *chosen = value;
        });
        _removes.emplace_back(engine::Ref<engine::Object>(&owner), [&event, id] { event.Remove(id); });
    }
    // Until one was raised; cancelled with the owner of the token.
    engine::tasks::Task<void> Wait(engine::tasks::CancellationToken token) {
        // The predicate takes its own share of the answer instead of this, so it stays valid
        // whatever becomes of the Choice.
        std::shared_ptr<std::optional<int>> chosen = _chosen;
        return engine::tasks::WaitUntil([chosen] { return chosen->has_value(); }, token);
    }
    // Gives -1 while nothing was raised, a value none of the Listen calls here use.
    int Chosen() const { return _chosen->value_or(-1); }
    // Drops the listeners but leaves the answer, which is why the flows can call Clear() first and
    // read Chosen() after it. The destructor's second call finds an empty list and does nothing.
    void Clear() {
        for (auto& [owner, remove] : _removes)
            if (owner) remove();
        _removes.clear();
    }

private:
    std::shared_ptr<std::optional<int>> _chosen = std::make_shared<std::optional<int>>();
    std::vector<std::pair<engine::Ref<engine::Object>, std::function<void()>>> _removes;
};

// Accepts a reference whose view is missing or already destroyed, so the flows can call it after
// an await without a check of their own.
template <class T>
void HideView(const engine::Ref<T>& view) {
    if (T* v = view.Get()) v->Hide();
}

}  // namespace

void GameUI::Inject(engine::di::Injector& in) {
    // A second pass would add every listener below again, and one click or one revive would then
    // be handled twice.
    if (_injected) return;
    _injected = true;
    // The game scene binds them all; a screen shown on its own (the gallery, tests) works with what it has.
    in.Optional(_gameController);
    in.Optional(_resources);
    in.Optional(_revive);
    in.Optional(_boostersController);
    in.Optional(_wheelOfLuckConfig);
    engine::Ref<play::CameraController> camera;
    in.Optional(camera);
    if (StarsPanel* stars = _def.starsPanel.Get())
        if (play::CameraController* c = camera.Get()) stars->SetCamera(c->Camera());
    std::shared_ptr<meta::ResourcesViewDataConfig> viewData;
    in.Optional(viewData);
    if (FlyingParticlesPool* pool = _def.particles.Get()) pool->SetViewData(viewData);

    // The handlers below hold this Ref and test it when they run, because an event may still be
    // raised after the screen is gone.
    engine::Ref<GameUI> self(this);
    if (_revive) _revive->Assign(engine::Ref<play::IReviveRequestHandler>(this));
    if (play::GameController* controller = _gameController.Get()) {
        controller->Assign(engine::Ref<play::ILevelEndHandler>(this));
        const auto revived = controller->PlayerRevived.Add([self] {
            GameUI* ui = self.Get();
            if (ui && ui->_revive && ui->_revive->NeedToShowBoosterTooltip())
                if (BoostersPanelView* boosters = ui->_def.boosters.Get())
                    boosters->HighlightShieldOrFreeze();
        });
        // Matches the restart number 3 exactly: 2 and 4 highlight nothing.
        const auto restarted = controller->LevelRestarded.Add([self](int restartNumber) {
            if (GameUI* ui = self.Get(); ui && restartNumber == 3)
                if (BoostersPanelView* boosters = ui->_def.boosters.Get())
                    boosters->Highlight(meta::BoosterID::Shild);
        });
        // The disposable gets its own reference to the controller, so the removal does not go
        // through the screen, and it is skipped when the controller was destroyed first.
        engine::Ref<play::GameController> gc = _gameController;
        AddTo(engine::rx::Disposable::Create([gc, revived, restarted] {
            if (play::GameController* c = gc.Get()) {
                c->PlayerRevived.Remove(revived);
                c->LevelRestarded.Remove(restarted);
            }
        }));
    }
    // The event is reached through a static call and not through an object of the scene. Its id is
    // therefore kept in a field, and OnDestroy takes the listener off again.
    _levelLoaded = play::LevelsLoader::LevelLoaded().Add(
        [self](std::shared_ptr<data::Level> level, level::LevelBehaviour&) {
            if (GameUI* ui = self.Get()) ui->OnLevelLoaded(level);
        });
    if (_boostersController) {
        // The shared_ptr captured by the disposable keeps the controller, and with it the event,
        // alive until the listener has been removed.
        std::shared_ptr<meta::BoostersController> boosters = _boostersController;
        const auto used = boosters->BoosterUsed.Add([self](const std::shared_ptr<meta::IReadOnlyBooster>& b) {
            if (GameUI* ui = self.Get()) ui->OnBoosterUsed(b);
        });
        AddTo(engine::rx::Disposable::Create([boosters, used] { boosters->BoosterUsed.Remove(used); }));
    }
    if (engine::ui::Button* settings = _def.settingsButton.Get()) {
        engine::Ref<engine::ui::Button> button(settings);
        const auto id = settings->onClick.Add([self] {
            if (GameUI* ui = self.Get())
                if (SettingsScreen* s = ui->_def.settingsScreen.Get()) s->Show();
        });
        AddTo(engine::rx::Disposable::Create([button, id] {
            if (engine::ui::Button* b = button.Get()) b->onClick.Remove(id);
        }));
    }
    if (SettingsScreen* settings = _def.settingsScreen.Get()) {
        engine::Ref<SettingsScreen> screen(settings);
        // Closing by the button and closing by the back key meet here, since RegisterBackKey
        // raises this same event instead of hiding the screen itself.
        const auto next = settings->ContinueClicked.Add([screen] { HideView(screen); });
        const auto exit = settings->ExitClicked.Add([self, screen] {
            HideView(screen);
            if (GameUI* ui = self.Get())
                if (play::GameController* c = ui->_gameController.Get()) c->BackToMainMenu();
        });
        AddTo(engine::rx::Disposable::Create([screen, next, exit] {
            if (SettingsScreen* s = screen.Get()) {
                s->ContinueClicked.Remove(next);
                s->ExitClicked.Remove(exit);
            }
        }));
    }
    RegisterBackKey();
}

// Ties the back key to the dialogs this screen has. A dialog missing from the Def is skipped, and
// without a settings screen there is no fallback either. The callbacks hold references and test
// them at the key press, as a dialog may be gone by then.
void GameUI::RegisterBackKey() {
    BackKeyHandler* back = _def.backKey.Get();
    if (!back) return;
    if (SettingsScreen* settings = _def.settingsScreen.Get()) {
        engine::Ref<SettingsScreen> s(settings);
        back->Register(*settings, [s] {
            if (s) s->ContinueClicked.Invoke();
            return true;
        });
        back->SetFallback([s] {
            if (s) s->Show();
        });
    }
    if (SimpleView* notice = _def.unavailableAdsScreen.Get()) {
        engine::Ref<SimpleView> n(notice);
        back->Register(*notice, [n] {
            HideView(n);
            return true;
        });
    }
    // Escape is the dialog's own way out: continue after a win, the main menu after a loss, and on the
    // revive offer what its close button does.
    if (WinScreen* win = _def.winScreen.Get()) {
        // Back presses the dialog's button and leaves the hiding to AfterWin, which is waiting for
        // the player's choice and hides the dialog once it has one. The lose dialog below works
        // the same way with AfterLoss.
        engine::Ref<WinScreen> w(win);
        back->Register(*win, [w] {
            if (w && w->GetParts().continueButton) w->GetParts().continueButton->onClick.Invoke();
            return true;
        });
    }
    if (LoseScreen* lose = _def.loseScreen.Get()) {
        engine::Ref<LoseScreen> l(lose);
        back->Register(*lose, [l] {
            if (l && l->GetParts().closeButton) l->GetParts().closeButton->onClick.Invoke();
            return true;
        });
    }
    if (ReviveScreen* revive = _def.reviveScreen.Get()) {
        engine::Ref<ReviveScreen> r(revive);
        back->Register(*revive, [r] {
            if (r) r->AddCloseOffset();
            return true;
        });
    }
}

void GameUI::Start() {
    UIAnalytics::LogScreenOpened(*this);
}

void GameUI::OnDestroy() {
    // This listener is not among those given to AddTo, so Dispose() would not remove it.
    play::LevelsLoader::LevelLoaded().Remove(_levelLoaded);
    _fade.Kill();
    Dispose();
}

// Runs for the first level and for every later load, restarts included, so whatever it resets must
// bear being reset again.
void GameUI::OnLevelLoaded(const std::shared_ptr<data::Level>& level) {
    if (!_initialized) {
        // The first level of the scene fills the booster row; later loads (the next level, a restart)
        // may announce a booster that has just unlocked.
        _initialized = true;
        // The row fills on its own: nothing here waits for the task, and the rest of this method
        // runs without relying on it.
        if (BoostersPanelView* boosters = _def.boosters.Get()) boosters->Init().Forget();
    } else {
        CheckForNewBooster();
    }
    InGameLoadingScreen::FadeIn();
    engine::Ref<GameUI> self(this);
    // Level indices count from 0 and the label from 1: index 6 shows "7". A missing level shows
    // "1".
    const int number = level ? level->Index() + 1 : 1;
    AddTo(foundation::Executable::Delay(0, [self, number] {
        GameUI* ui = self.Get();
        if (!ui) return;
        if (engine::ui::Text* text = ui->_def.levelNumber.Get()) text->SetText(std::to_string(number));
        if (StarsPanel* stars = ui->_def.starsPanel.Get()) stars->ResetStars();
    }));
    if (ResourceView* coins = _def.coinsView.Get()) coins->ResetCount();
    // The start count is read when the delay has run out, not when the level loads. Counts 3 and 6
    // animate a random booster, 4 and 5 do not.
    AddTo(foundation::Executable::Delay(kAfterLoadDelay, [self] {
        GameUI* ui = self.Get();
        if (!ui || data::Db::Instance().Session().LevelStartCount % 3 != 0) return;
        if (BoostersPanelView* boosters = ui->_def.boosters.Get()) boosters->AnimateRandom();
    }));
}

void GameUI::CheckForNewBooster() {
    engine::Ref<GameUI> self(this);
    // The question for a new booster is put after the delay as well; a null answer means there is
    // nothing to announce.
    AddTo(foundation::Executable::Delay(kAfterLoadDelay, [self] {
        GameUI* ui = self.Get();
        if (!ui || !ui->_boostersController) return;
        if (std::shared_ptr<meta::IReadOnlyBooster> booster = ui->_boostersController->HasNewBooster())
            if (BoostersInputHandler* input = ui->_def.boostersInputHandler.Get())
                input->OnBoosterJustUnlocked(booster);
    }));
}

void GameUI::GiveOutReward(const meta::ResourcePack& pack, engine::Vector3 position) {
    const std::string& id = pack.Resource().ID();
    if (meta::BoostersController::IsBoosterID(id) && _boostersController) {
        // The change is registered with its position before the count moves, and the same object
        // is handed to the controller, so the place the prize came from is already on record when
        // the count changes.
        foundation::ValueChange change(id, static_cast<float>(pack.Count()));
        foundation::ChangesResgistry::Add(change, position);
        _boostersController->ChangeBoosterCount(id, change);
    } else if (_resources) {
        meta::ResourcesSystemExtensions::Add(_resources->GlobalStorage(), pack, position,
                                             meta::ResourcesStorage::ChangeSource::OpenChest);
    }
    // A prize is the player's at once, whatever happens to the level after it.
    data::Db::Instance().Save().Forget();
}

// The revive offer.

engine::tasks::Task<bool> GameUI::RequestRevive(level::ReviveData data) {
    ReviveScreen* screen = _def.reviveScreen.Get();
    // Answers "no revive" at once, with no dialog, when the offer is not available or the screen
    // or its rules are missing.
    if (!data.IsAvailable || !screen || !_revive) co_return false;
    engine::Ref<GameUI> self(this);
    Choice choice;
    // The values 0, 1 and 2 are the cases of the switch below and must change together with it.
    // Listening starts before Show(), so the first click cannot slip by.
    choice.Listen(*screen, screen->CloseClicked, 0);
    choice.Listen(*screen, screen->WatchAdsClicked, 1);
    choice.Listen(*screen, screen->PayGoldClicked, 2);
    screen->SetCanPay(_revive->CanUserPayForRevive());
    screen->Assign(data);
    screen->Show();
    _revive->AdsPlacement().OnShown();
    // The token ends the wait when this screen is destroyed, so the flow does not hang on a dialog
    // nobody can answer.
    auto wait = choice.Wait(engine::tasks::GetCancellationTokenOnDestroy(*this));
    co_await wait;
    choice.Clear();
    // The screen may have been destroyed during the wait; from here on its members are reached
    // through self.
    if (!self) co_return false;
    HideView(self->_def.reviveScreen);
    // Closing (0) ends in the default branch along with -1, and both mean no revive.
    switch (choice.Chosen()) {
        case 1: {
            auto watch = self->OnReviveWatchAdsClicked();
            co_return co_await watch;
        }
        case 2:
            co_return self->_revive->TryPurchase();
        default:
            co_return false;
    }
}

engine::tasks::Task<bool> GameUI::OnReviveWatchAdsClicked() {
    engine::Ref<GameUI> self(this);
    // A local share keeps the controller alive through the ad, even if the screen and its field go
    // away meanwhile.
    std::shared_ptr<play::ReviveController> revive = _revive;
    auto show = revive->TryWatchAds();
    const services::AdsDetailedResult result = co_await show;
    // Tested before self, so an ad watched to its end still counts when the screen has gone in the
    // meantime.
    if (result.Success) co_return true;
    if (!self) co_return false;
    // The answer waits until the player has closed the notice of why there was no ad.
    if (SimpleView* notice = self->_def.unavailableAdsScreen.Get()) {
        // A single event is enough here: the notice asks nothing, and only its closing is waited
        // for.
        Choice closed;
        closed.Listen(*notice, notice->Hiden, 0);
        notice->Show();
        auto wait = closed.Wait(engine::tasks::GetCancellationTokenOnDestroy(*self));
        co_await wait;
    }
    co_return false;
}

// After a level.

engine::tasks::Task<LevelEndChoice> GameUI::OnLevelEnded(const level::LevelCompletedData& data) {
    // Both flows take the data by value. They are coroutines that outlast this call, so each needs
    // a copy in its own frame and not the caller's reference.
    return data.Success ? AfterWin(data) : AfterLoss(data);
}

// Shows the win dialog, waits for the player and turns the answer into what the game flow does
// next. On the way it may add a free wheel spin for a beginner.
engine::tasks::Task<LevelEndChoice> GameUI::AfterWin(level::LevelCompletedData data) {
    WinScreen* win = _def.winScreen.Get();
    if (!win) co_return LevelEndChoice::NextLevel;
    engine::Ref<GameUI> self(this);
    const engine::tasks::CancellationToken token = engine::tasks::GetCancellationTokenOnDestroy(*this);
    // The placement is brought up to date before the dialog receives it, so the dialog is not
    // shown with an old ad state.
    _onWinAds->UpdateState();
    win->Assign(data);
    win->AssignAds(_onWinAds);
    Choice choice;
    choice.Listen(*win, win->ContinueClicked, 0);
    choice.Listen(*win, win->RestartClicked, 1);
    win->Show();
    auto wait = choice.Wait(token);
    co_await wait;
    choice.Clear();
    if (!self) co_return LevelEndChoice::NextLevel;
    HideView(self->_def.winScreen);
    // A restart leaves before the spin and the menu rule, which apply to continuing only.
    if (choice.Chosen() == 1) co_return LevelEndChoice::Restart;

    // The win is recorded already, so the maximum level counts it.
    std::shared_ptr<data::User> user = data::Db::Instance().User();
    const int maxLevel = user ? user->MaxLevel() : 0;
    std::shared_ptr<data::Level> current = play::LevelsLoader::CurrentLevel();
    // Falls back to the level of the result, then to 0, when the loader has no current level.
    const int index = current ? current->Index() : (data.Level ? data.Level->Index() : 0);
    // With maximum level 5 and index 4 the player returns to the menu; replaying index 2 with the
    // same maximum leads to the next level. Maximum 3 and index 2 give the free spin below, while
    // a maximum of exactly 4 gives neither. This is settled before the spin, so the prize cannot
    // alter it.
    const bool backToMainMenu = maxLevel > 4 && index > 3;
    if (maxLevel < 4 && index <= 3) {
        // A free spin for the first levels.
        auto spin = self->SpinTheWheel();
        // The result is not looked at: with no wheel in the scene the flow simply goes on.
        co_await spin;
    }
    // Lets two frames pass before the answer, with or without a spin.
    for (int i = 0; i < 2; ++i) {
        auto frame = engine::tasks::NextFrame(token);
        co_await frame;
    }
    co_return backToMainMenu ? LevelEndChoice::MainMenu : LevelEndChoice::NextLevel;
}

// Shows the lose dialog until the player leaves it by restart, by the main menu or through the
// chest. The chest can bring the dialog back, hence the loop.
engine::tasks::Task<LevelEndChoice> GameUI::AfterLoss(level::LevelCompletedData data) {
    LoseScreen* lose = _def.loseScreen.Get();
    if (!lose) co_return LevelEndChoice::Restart;
    engine::Ref<GameUI> self(this);
    engine::Ref<LoseScreen> loseRef(lose);
    const engine::tasks::CancellationToken token = engine::tasks::GetCancellationTokenOnDestroy(*this);
    // Both placements are refreshed, but only the chest reports itself as shown here. ShowAdsIcon
    // depends on the refreshed state and has to follow it.
    _openChestAds->UpdateState();
    _openChestAds->OnShown();
    _restartAds->UpdateState();
    lose->ShowAdsIcon(_openChestAds->IsReadyToFire());
    lose->Assign(data);
    for (;;) {
        LoseScreen* screen = loseRef.Get();
        if (!screen) co_return LevelEndChoice::Restart;
        // A new Choice for each round; a reused one would still hold the previous answer and end
        // the next wait at once.
        Choice choice;
        choice.Listen(*screen, screen->OpenChestClicked, 0);
        choice.Listen(*screen, screen->RestartClicked, 1);
        choice.Listen(*screen, screen->CloseClicked, 2);
        screen->Show();
        auto wait = choice.Wait(token);
        co_await wait;
        choice.Clear();
        HideView(loseRef);
        if (choice.Chosen() == 2) co_return LevelEndChoice::MainMenu;
        if (choice.Chosen() == 1) {
            std::shared_ptr<services::AdsPlacementObject> ads = self->_restartAds;
            // The ad's result is ignored: the level restarts whether it was shown, skipped or
            // failed.
            auto show = ads->Show();
            co_await show;
            co_return LevelEndChoice::Restart;
        }
        // The chest: a spin after its ad, or without one when no ad can be shown.
        bool showScreen = false;
        std::shared_ptr<services::AdsPlacementObject> chestAds = self->_openChestAds;
        // Either condition is enough to do without the ad. The notice is put up but not waited
        // for, unlike in the revive offer, and the spin follows directly.
        if (!loseRef->IsAdsAvailable() || !chestAds->IsReadyToFire()) {
            if (SimpleView* notice = self->_def.unavailableAdsScreen.Get()) notice->Show();
            showScreen = true;
        } else {
            auto show = chestAds->Show();
            showScreen = (co_await show) == services::AdsResult::Success;
            if (!self) co_return LevelEndChoice::Restart;
        }
        if (!showScreen) continue;  // skipped or failed: back to the lose dialog, no prize
        auto spin = self->SpinTheWheel();
        co_await spin;
        // Restarts even when the spin granted nothing.
        co_return LevelEndChoice::Restart;
    }
}

// One spin from showing the wheel to handing out the prize, used for the chest and for the free
// spin after a win. The caller is held until the wheel has stopped and been hidden.
engine::tasks::Task<bool> GameUI::SpinTheWheel() {
    engine::Ref<IWheelOfLuckDialog> wheelRef = _def.wheelOfLuckScreen;
    IWheelOfLuckDialog* wheel = wheelRef.Get();
    if (!wheel || !_wheelOfLuckConfig) {
        engine::Debug::Log("GameUI: no wheel of luck in this scene; the spin is left out");
        co_return false;
    }
    engine::Ref<GameUI> self(this);
    const meta::WheelOfLuckData data = meta::WheelOfLuckData::CreateAfterAds(*_wheelOfLuckConfig);
    wheel->ShowWheel(data);
    if (!data.StartOnShow) co_return false;
    auto spinning = wheel->DoSpin();
    const IWheelOfLuckDialog::Spin spin = co_await spinning;
    // Hidden before the result is judged, so the wheel also goes away when no prize follows.
    if (IWheelOfLuckDialog* w = wheelRef.Get()) w->HideWheel();
    // The index must name a pack: with 8 packs 0 to 7 pass, while 8 and the -1 of a missing wheel
    // grant nothing.
    if (!self || spin.index < 0 || spin.index >= static_cast<int>(data.Packs.size())) co_return false;
    self->GiveOutReward(data.Packs[static_cast<size_t>(spin.index)], spin.position);
    co_return true;
}

// The secret booster flies the camera over the level: the screen steps aside until it is over.

void GameUI::OnBoosterUsed(const std::shared_ptr<meta::IReadOnlyBooster>& booster) {
    if (!booster || booster->ID() != meta::BoosterIDs::Name(meta::BoosterID::Secret)) return;
    // Hidden before subscribing, so that an inactive state reported by the subscription brings the
    // screen back after the hide and not before it.
    HideScreen();
    engine::Ref<GameUI> self(this);
    AddTo(booster->IsActive().Subscribe([self](const bool& active) {
        if (GameUI* ui = self.Get(); ui && !active) ui->ShowScreen();
    }));
}

void GameUI::HideScreen() {
    // Set before the group is looked up, so IsScreenShown() is right even without a canvas group.
    _screenShown = false;
    engine::ui::CanvasGroup* group = _def.canvasGroup.Get();
    if (!group) return;
    // Touches stop at once, not at the end of the fade, so a half-faded button cannot be pressed.
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    // A fade still running would write the same alpha as the new one, and the two would pull
    // against each other.
    _fade.Kill();
    engine::Ref<engine::ui::CanvasGroup> g(group);
    // The fade reads the present alpha through the getter, so a screen caught at 0.6 fades from
    // there without a jump.
    _fade = engine::tween::Tweens::To<float>([g] { return g ? g->Alpha() : 0.0f; },
                                             [g](float a) {
                                                 if (g) g->SetAlpha(a);
                                             },
                                             0.0f, kScreenFade);
}

void GameUI::ShowScreen() {
    // True from the start of the fade-in, although touches return half a second later, when the
    // fade completes.
    _screenShown = true;
    engine::ui::CanvasGroup* group = _def.canvasGroup.Get();
    if (!group) return;
    _fade.Kill();
    engine::Ref<engine::ui::CanvasGroup> g(group);
    _fade = engine::tween::Tweens::To<float>([g] { return g ? g->Alpha() : 0.0f; },
                                             [g](float a) {
                                                 if (g) g->SetAlpha(a);
                                             },
                                             1.0f, kScreenFade)
                .OnComplete([g] {
                    // The group may have been destroyed while the fade ran.
                    if (!g) return;
                    g->SetInteractable(true);
                    g->SetBlocksRaycasts(true);
                });
}

}  // namespace game::screens
