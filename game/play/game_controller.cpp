// The game scene's level flow.
#include "game/play/game_controller.h"

#include <fmt/format.h>

#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/rx/frame_streams.h"
#include "engine/rx/message_broker.h"
#include "engine/tasks/destroy_token.h"
#include "engine/tasks/waits.h"
#include "game/data/db.h"
#include "game/foundation/changes_resgistry.h"
#include "game/foundation/haptics/vibration.h"
#include "game/foundation/sound/sound_clips.h"
#include "game/foundation/sound/sound_entry.h"
#include "game/foundation/time_manager.h"
#include "game/game_audio.h"
#include "game/level/death_data.h"
#include "game/level/finish/finish_content.h"
#include "game/level/gonna_die_data.h"
#include "game/level/grid_behaviour.h"
#include "game/level/i_damage_source.h"
#include "game/level/level_behaviour.h"
#include "game/level/portals/portals_registry.h"
#include "game/level/resource_collected_event.h"
#include "game/meta/boosters/boosters_controller.h"
#include "game/meta/boosters/coins_booster.h"
#include "game/meta/collectable_resource.h"
#include "game/meta/resources_config.h"
#include "game/meta/resources_controller.h"
#include "game/meta/resources_rewards_context.h"
#include "game/meta/resources_view_data_config.h"
#include "game/meta/shop/shop.h"
#include "game/play/camera_controller.h"
#include "game/play/game_music.h"
#include "game/play/i_input.h"
#include "game/play/level_framing.h"
#include "game/play/level_progress.h"
#include "game/play/levels_loader.h"
#include "game/play/player_behaviour.h"
#include "game/play/resource_change_report.h"
#include "game/play/revive_controller.h"
#include "game/services/analytics.h"

namespace game::play {

using engine::Debug;

// Carries a level from its load to the choice that follows its end. Inject connects the events;
// OnLevelLoaded resets the per-level state and starts play. A reached finish and a death without
// revival both lead to FireLevelCompleted, which publishes the result and lets AskWhatFollows act
// on the player's answer. _isGameCompleted and _isHandlingDeath keep a win and a death from
// overlapping. _levelEpoch rises whenever a level is loaded or left, so a coroutine that waited
// across the change can tell and stop.
const char* ToString(LevelEndChoice choice) {
    switch (choice) {
        case LevelEndChoice::NextLevel:
            return "next level";
        case LevelEndChoice::Restart:
            return "restart";
        case LevelEndChoice::MainMenu:
            return "main menu";
    }
    return "?";
}

const char* ToString(GameController::LevelState state) {
    // Without a default case, a compiler that checks enum switches can point here when a state is
    // added. The return below covers values outside the named ones.
    switch (state) {
        case GameController::LevelState::Loading:
            return "loading";
        case GameController::LevelState::Playing:
            return "playing";
        case GameController::LevelState::Dying:
            return "dying";
        case GameController::LevelState::Won:
            return "won";
        case GameController::LevelState::Lost:
            return "lost";
    }
    return "?";
}

// A set _rewards marks the wiring as done, so a second call cannot subscribe the handlers twice.
// Each added handler is paired with a disposable that removes it by its id, and that disposable is
// passed to AddTo.
void GameController::Inject(engine::di::Injector& in) {
    if (_rewards) return;  // wired once
    in(_camera);
    in(_resourcesConfig);
    in(_resources);
    in(_resourcesViewData);
    in(_boostersController);
    in(_levelProgress);
    in(_revive);
    in.Optional(_coinsBooster);

    _rewards =
        std::make_shared<meta::ResourcesRewardsContext>(_resources, _resourcesViewData, _boostersController);
    _rewards->SetOwner(engine::Ref<meta::IRewardsContext>(this));
    if (meta::Shop* shop = meta::Shop::Instance()) shop->SetGlobalContext(_rewards);
    // Both registries are static and can outlive a scene, so they are emptied before this one uses
    // them and again in OnDestroy.
    level::PortalsRegistry::Clear();
    foundation::ChangesResgistry::Clear();
    _onLevelStartSound = GameAudio::Current().AddWorldSound(GetTransform(), "LevelStartSound",
                                                            foundation::SoundClips::LevelStart);

    // The event belongs to the loader, not to this object, and the handler holds this. Without the
    // removal below, a later load would call into a destroyed controller.
    const engine::EventHandlerId loaded = LevelsLoader::LevelLoaded().Add(
        [this](std::shared_ptr<data::Level> level, level::LevelBehaviour& controller) {
            OnLevelLoaded(std::move(level), controller);
        });
    AddTo(engine::rx::Disposable::Create([loaded] { LevelsLoader::LevelLoaded().Remove(loaded); }));

    auto& broker = engine::rx::MessageBroker::Default();
    AddTo(
        broker.Receive<level::DeathData>().Subscribe([this](const level::DeathData& d) { OnPlyerDeath(d); }));
    AddTo(broker.Receive<level::GonnaDieData>().Subscribe(
        [this](const level::GonnaDieData& d) { OnPlayerGonnaDie(d); }));
    AddTo(broker.Receive<level::ResourceCollectedEvent>().Subscribe(
        [this](const level::ResourceCollectedEvent& e) { OnResourceCollected(e); }));

    const engine::EventHandlerId used =
        _boostersController->BoosterUsed.Add([this](const std::shared_ptr<meta::IReadOnlyBooster>& booster) {
            if (PlayerBehaviour* hero = Hero()) hero->OnBoosterUsed(booster);
        });
    // A weak pointer lets the disposable skip a boosters controller that is already gone, without
    // keeping it alive just for the removal.
    std::weak_ptr<meta::BoostersController> boosters = _boostersController;
    AddTo(engine::rx::Disposable::Create([boosters, used] {
        if (auto b = boosters.lock()) b->BoosterUsed.Remove(used);
    }));

    AddTo(ReportResourceChanges(_resources));

    if (_coinsBooster) {
        // Spheres turned into coins leave the level's collectable value.
        const engine::EventHandlerId converted = _coinsBooster->SpheresConverted.Add(
            [this](int, float value) { _levelProgress->ExcludeFromMaxScore(value); });
        std::weak_ptr<meta::CoinsBooster> coins = _coinsBooster;
        AddTo(engine::rx::Disposable::Create([coins, converted] {
            if (auto c = coins.lock()) c->SpheresConverted.Remove(converted);
        }));
    }

    foundation::TimeManager& time = foundation::TimeManager::Instance();
    const engine::EventHandlerId normal = time.TimeNormolized.Add([this] { OnTimeNormolized(); });
    // The instance is asked for only while an engine exists, because this clean-up may run during
    // shutdown.
    AddTo(engine::rx::Disposable::Create([normal] {
        if (engine::Engine::HasCurrent()) foundation::TimeManager::Instance().TimeNormolized.Remove(normal);
    }));
}

void GameController::Start() {
    if (GameMusic* music = GameMusic::Instance()) music->OnGameStarted();
}

void GameController::OnDestroy() {
    level::PortalsRegistry::Clear();
    foundation::ChangesResgistry::Clear();
    // Slow motion of a warning must not follow the player out of the scene.
    if (foundation::TimeManager::IsInSlow()) foundation::TimeManager::Normolize();
    // This subscription is kept apart from the AddTo ones because each level replaces it, so it
    // has to be ended by hand here.
    if (_finishSubscription) _finishSubscription->Dispose();
}

void GameController::Assign(engine::Ref<ILevelEndHandler> handler) {
    _levelEndHandler = std::move(handler);
}

CameraController* GameController::Camera() const {
    return _camera.Get();
}

// Looked up through the level on each call instead of being stored, so it follows level changes.
// It is null when there is no level, and callers have to allow for that.
PlayerBehaviour* GameController::Hero() const {
    level::LevelBehaviour* level = _levelController.Get();
    return level ? level->Player() : nullptr;
}

// Indexes start at 0 and shown numbers at 1, so index 4 gives 5, and 0 is left to mean that no
// level is loaded.
int GameController::LevelNumber() const {
    std::shared_ptr<data::Level> level = LevelsLoader::CurrentLevel();
    return level ? level->Index() + 1 : 0;
}

level::LevelCompletedData GameController::MakeCompletedData(bool success,
                                                            engine::Ref<PlayerBehaviour> player) const {
    return level::LevelCompletedData(LevelsLoader::CurrentLevel(), success, std::move(player), _levelProgress,
                                     _resources, _resourcesConfig);
}

void GameController::OnLevelLoaded(std::shared_ptr<data::Level> level,
                                   level::LevelBehaviour& levelController) {
    // Raised before anything else, so a HandleDeath or AskWhatFollows still waiting from the
    // previous level stops when it resumes.
    ++_levelEpoch;
    _isHandlingDeath = false;
    // Cleared before time is set back to normal: OnTimeNormolized would otherwise take the old
    // warning as open and send the camera a revival.
    _isWarned = false;
    if (foundation::TimeManager::IsInSlow()) foundation::TimeManager::Normolize();
    if (foundation::SoundEntry* sound = _onLevelStartSound.Get()) sound->Play();
    _levelController = &levelController;

    CameraController* camera = _camera.Get();
    PlayerBehaviour* hero = levelController.Player();
    if (camera) {
        camera->SetTarget(hero ? &hero->GetTransform() : nullptr);
        camera->SetLevelBounds(levelController.Grid() ? LevelFraming::Bounds(*levelController.Grid())
                                                      : std::nullopt);
    }

    // The previous level's finish is let go before the new one is looked up, so at most one finish
    // can report to this controller, even when the new level has none.
    if (_finishSubscription) _finishSubscription->Dispose();
    _finishSubscription = nullptr;
    level::CellBehaviour* finishCell = levelController.Grid() ? levelController.Grid()->Finish() : nullptr;
    if (level::FinishContent* finish = finishCell ? finishCell->GetObject<level::FinishContent>() : nullptr) {
        // The disposable keeps a Ref to the finish, because the finish may be destroyed with its
        // level before the subscription is disposed.
        engine::Ref<level::FinishContent> ref(finish);
        const engine::EventHandlerId id =
            finish->Reached.Add([this](PlayerBehaviour& player) { OnFinishReached(player); });
        _finishSubscription = engine::rx::Disposable::Create([ref, id] {
            if (level::FinishContent* f = ref.Get()) f->Reached.Remove(id);
        });
    } else {
        Debug::LogWarningFormat("GameController: level {} has no finish to reach",
                                level ? level->Index() + 1 : 0);
    }

    // LeaveLevel leaves this flag set, so finishes, warnings and deaths are ignored throughout the
    // loading and count again only from here.
    _isGameCompleted = false;
    _deathsCount = 0;
    _revives = 0;
    _revive->Reset();
    if (camera) camera->OnLevelStarted();
    if (level) _boostersController->OnLevelLoaded(*level, levelController);
    _levelProgress->OnLevelLoaded(levelController);
    _resources->ClearLevelStorage();
    const int number = level ? level->Index() + 1 : 0;
    services::Analytics::Game::LevelStarted(number);
    _state.SetValue(LevelState::Playing);
    if (_restartsCount > 0) LevelRestarded(_restartsCount);
    // The first frame that reads the hero's input.
    engine::Ref<GameController> self(this);
    // The callback runs a frame later and checks the Ref first, since the controller may be gone
    // by then; the number is captured by value.
    AddTo(engine::rx::NextFrame().Subscribe([self, number](const int64_t&) {
        if (!self) return;
        Debug::LogFormat("[LOADING]: Level {} is playable at frame {}, {:.3f} s of real time", number,
                         engine::Time::FrameCount(), engine::Time::UnscaledElapsed());
    }));
}

// Ignores the finish once the level is over, while a death is being handled, or when the player
// reaching it is not the current hero. A hero who dies and slides into the finish therefore does
// not win.
void GameController::OnFinishReached(PlayerBehaviour& player) {
    if (_isGameCompleted || _isHandlingDeath || &player != Hero()) return;
    // A won level cannot be lost: the finish's invincibility outlasts every other reason.
    player.SetInvincible(PlayerBehaviour::InvincibilityReason::Finish, true);
    foundation::Vibration::OnLevelFinished();
    ++_levelsWon;
    FireLevelCompleted(MakeCompletedData(true, engine::Ref<PlayerBehaviour>(&player)));
}

// Common end for a win and a loss. The completed flag is set first, so a finish, warning or death
// set off by the steps below is turned away. Callers build the data beforehand, which means it is
// put together before the boosters are disposed.
void GameController::FireLevelCompleted(const level::LevelCompletedData& data) {
    _isGameCompleted = true;
    _state.SetValue(data.Success ? LevelState::Won : LevelState::Lost);
    _boostersController->Dispose();
    // The hero takes no more moves in this level (the boosters' end may have given its input back).
    if (PlayerBehaviour* hero = data.Player.Get())
        if (IInput* input = hero->Input()) input->SetInteractable(false);
    engine::rx::MessageBroker::Default().Publish(data);
    services::Analytics::Game::LevelCompleted(data.Success, data.Level ? data.Level->Index() + 1 : 0,
                                              data.CollectablesProgress());
    AskWhatFollows(data, _levelEpoch).Forget();
}

// The data is taken by value because the coroutine outlives the caller's reference to it. Without
// a handler nothing follows, and the state stays Won or Lost until something else leaves the
// level.
engine::tasks::Task<void> GameController::AskWhatFollows(level::LevelCompletedData data, uint64_t epoch) {
    engine::Ref<ILevelEndHandler> handler = _levelEndHandler;
    if (!handler) co_return;
    engine::Ref<GameController> self(this);
    auto answer = handler->OnLevelEnded(data);
    const LevelEndChoice choice = co_await answer;
    // The player may take a long time to answer. If the question was asked in epoch 3 and the
    // level has been left since, the epoch is at least 4 and the late answer is dropped.
    if (!self || self->_levelEpoch != epoch) co_return;
    Debug::LogFormat("GameController: after level {}: {}", data.Level ? data.Level->Index() + 1 : 0,
                     ToString(choice));
    switch (choice) {
        case LevelEndChoice::NextLevel:
            self->PlayNextLevel();
            break;
        case LevelEndChoice::Restart:
            self->RestartLevel();
            break;
        case LevelEndChoice::MainMenu:
            self->BackToMainMenu();
            break;
    }
}

// Slows time and gives the camera its death reaction ahead of the outcome. _isWarned records that
// this reaction may have to be undone: OnTimeNormolized does so if no death comes, while
// OnPlyerDeath clears the mark and takes over.
void GameController::OnPlayerGonnaDie(const level::GonnaDieData& data) {
    if (_isGameCompleted || _isHandlingDeath || data.Owner.Get() != Hero()) return;
    foundation::TimeManager::Slow(kWarningTimeScale, kWarningSlowDuration, kWarningTransition);
    if (CameraController* camera = _camera.Get()) camera->OnPlayerDeath();
    _isWarned = true;
}

void GameController::OnTimeNormolized() {
    // A warning no death followed: the camera goes back to following the hero.
    if (!_isWarned || _isHandlingDeath || _isGameCompleted) return;
    _isWarned = false;
    if (CameraController* camera = _camera.Get()) camera->OnPlayerRevive();
}

void GameController::OnPlyerDeath(const level::DeathData& data) {
    // One death at a time, and none once the level is over or of a hero of another level.
    if (_isGameCompleted || _isHandlingDeath || data.Owner.Get() != Hero()) return;
    // Set before the coroutine starts and held until the revival is decided, so a second death in
    // the meantime neither counts nor starts another decision.
    _isHandlingDeath = true;
    _isWarned = false;
    _state.SetValue(LevelState::Dying);
    // Reset with each level load, so the analytics receive the number of this death within the
    // current level.
    ++_deathsCount;
    level::IDamageSource* killer = data.Killer.Get();
    services::Analytics::Game::PlayerDead(LevelNumber(), _deathsCount, killer ? killer->Name() : "");
    if (CameraController* camera = _camera.Get()) camera->OnPlayerDeath();
    HandleDeath(data.Owner, _levelEpoch).Forget();
}

// Pauses, undoes the hero's last action and asks for a revival, then either revives or ends the
// level as lost. The controller or the level can go away during either wait, so stillHere is
// checked after both and the members are reached through self from then on.
engine::tasks::Task<void> GameController::HandleDeath(engine::Ref<engine::Object> owner, uint64_t epoch) {
    engine::Ref<GameController> self(this);
    // The token ends the pause early when the controller is destroyed; the coroutine then returns
    // without touching it.
    engine::tasks::CancellationToken token = engine::tasks::GetCancellationTokenOnDestroy(*this);
    try {
        auto pause = engine::tasks::Delay(kDeathPause, token);
        co_await pause;
    } catch (const engine::tasks::OperationCanceled&) {
        co_return;
    }
    // Hero() is part of the test because the lines below dereference it.
    auto stillHere = [&] { return self && self->_levelEpoch == epoch && self->Hero(); };
    if (!stillHere()) co_return;
    self->Hero()->UndoAction();
    auto decision = self->_revive->TryRevive();
    const bool revived = co_await decision;
    if (!stillHere()) co_return;
    // Released only after the decision, with no co_await between here and either outcome, so no
    // other event of the game loop can slip in before the hero is revived or the level is marked
    // as over.
    self->_isHandlingDeath = false;
    if (revived) {
        self->RevivePlayer(*self->Hero());
        co_return;
    }
    ++self->_levelsLost;
    // The cast gives null when the owner is gone or is not a PlayerBehaviour; FireLevelCompleted
    // checks for that before it reaches for the input.
    self->FireLevelCompleted(self->MakeCompletedData(
        false, engine::Ref<PlayerBehaviour>(dynamic_cast<PlayerBehaviour*>(owner.Get()))));
}

// PlayerRevived comes last, so whoever listens finds the hero already revived and the state back
// at Playing.
void GameController::RevivePlayer(PlayerBehaviour& hero) {
    ++_revives;
    if (CameraController* camera = _camera.Get()) camera->OnPlayerRevive();
    hero.Revive();
    _state.SetValue(LevelState::Playing);
    PlayerRevived();
}

// Only the resource that opens chests counts as keys, and the whole pack is added: a pack of 3
// adds 3. A source that no longer exists is skipped.
void GameController::OnResourceCollected(const level::ResourceCollectedEvent& event) {
    meta::CollectableResource* source = event.Source.Get();
    const meta::IReadOnlyResourcePack* pack = source ? source->Content() : nullptr;
    if (!pack || !(pack->Resource() == _resourcesConfig->GetResourceForChestOpening())) return;
    _levelProgress->AddKeys(pack->Count());
    if (CameraController* camera = _camera.Get()) camera->Shake();
}

// Closes the level before a new one is requested. The completed flag turns away further finishes,
// warnings and deaths, and the new epoch stops waiting coroutines. Leaving in epoch 5 makes it 6,
// and the next load makes it 7.
void GameController::LeaveLevel() {
    ++_levelEpoch;
    _isGameCompleted = true;
    _isHandlingDeath = false;
    _isWarned = false;
    _state.SetValue(LevelState::Loading);
}

void GameController::PlayNextLevel() {
    LeaveLevel();
    LevelsLoader::LoadNext();
}

void GameController::RestartLevel() {
    LeaveLevel();
    // Counted before the reload is requested, because OnLevelLoaded reads the number to announce
    // the restart.
    ++_restartsCount;
    LevelsLoader::ReloadCurrent();
}

void GameController::BackToMainMenu() {
    // Has to be read before LeaveLevel, which sets the flag in any case.
    const bool running = !_isGameCompleted;
    LeaveLevel();
    if (running) {
        // Only a level left midway is saved and reported here; FireLevelCompleted has already
        // reported a finished one. This comes before the menu load because LevelNumber asks the
        // loader for its current level.
        _resources->Save();
        services::Analytics::Game::PlayerLeavedLevel(LevelNumber(),
                                                     _levelProgress->CollectablesProgress().Value());
    }
    LevelsLoader::LoadMainMenu();
    // lowest() is the most negative finite float, whereas min() would be a tiny positive number.
    data::Db::Instance().Session().LevelStartTime = std::numeric_limits<float>::lowest();
}

// The reward methods hand over to _rewards, the same context the shop receives in Inject, so
// rewards granted through either take the same path.
meta::RewardGainResultPtr GameController::ProcessReward(meta::IReward& reward) {
    return _rewards->ProcessReward(reward);
}

meta::RewardGainResultPtr GameController::ProcessReward(meta::IReward& reward, int count) {
    return _rewards->ProcessReward(reward, count);
}

void GameController::AddResourceToUser(const meta::IReadOnlyResourcePack& pack) {
    _rewards->AddResourceToUser(pack);
}

void GameController::AddResourceToUser(const meta::ResourceTemplate& resource, int amount) {
    _rewards->AddResourceToUser(resource, amount);
}

}  // namespace game::play
