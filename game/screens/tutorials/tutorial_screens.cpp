// When the tutorials show, and the two tutorial screens.
#include "game/screens/tutorials/tutorial_screens.h"

#include "engine/assets/asset_catalogue.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/rx/frame_streams.h"
#include "engine/rx/message_broker.h"
#include "engine/tasks/destroy_token.h"
#include "engine/tasks/waits.h"
#include "engine/tween/tweens.h"
#include "game/data/db.h"
#include "game/foundation/executable.h"
#include "game/level/death_data.h"
#include "game/level/level_behaviour.h"
#include "game/play/levels_loader.h"
#include "game/play/movement_behaviour.h"
#include "game/play/player_behaviour.h"
#include "game/screens/ui_analytics.h"

namespace game::screens {

using engine::tween::Tweens;

void FrameSequence::SetFrames(engine::ui::Image* image,
                              std::vector<std::shared_ptr<engine::render::Sprite>> frames, float fps) {
    _image = image;
    _frames = std::move(frames);
    // A rate of zero or below becomes one frame a second, so the sequence still advances and the
    // frame index cannot turn negative.
    _fps = fps > 0 ? fps : 1;
    if (image && !_frames.empty()) image->SetSprite(_frames.front());
}

// Restarts from the first picture. The sprite is set here because Update only changes it when the
// frame number differs from _frame; after the reset to 0 the old picture would otherwise stay
// until frame 1.
void FrameSequence::Play() {
    _playing = true;
    _time = 0;
    _frame = 0;
    if (engine::ui::Image* image = _image.Get(); image && !_frames.empty()) image->SetSprite(_frames.front());
}

// Leaves the current picture on the image; the next Play starts over rather than resuming.
void FrameSequence::Stop() {
    _playing = false;
}

void FrameSequence::Update() {
    engine::ui::Image* image = _image.Get();
    // The check for an empty list also protects the modulo below from dividing by zero.
    if (!_playing || !image || _frames.empty()) return;
    _time += engine::Time::DeltaTime();
    // Time is turned into a frame number and wrapped. With 8 frames at 4 a second, 2.25 seconds
    // gives 9, and 9 % 8 shows frame 1 of the second pass.
    const int frame = static_cast<int>(_time * _fps) % static_cast<int>(_frames.size());
    if (frame == _frame) return;
    _frame = frame;
    image->SetSprite(_frames[static_cast<size_t>(frame)]);
}

// Only stores the gesture; the hand is placed and set moving in OnShown.
void SwipingTutorialScreen::SetGesture(engine::GameObject* hand, engine::Vector3 from, engine::Vector3 to) {
    _hand = hand;
    _from = from;
    _to = to;
}

void SwipingTutorialScreen::OnShown() {
    UIAnalytics::LogScreenOpened(*this);
    engine::Debug::Log("Show swiping tutorial");
    engine::GameObject* hand = _hand.Get();
    // Showing a screen that is already shown must not start a second tween on the same hand.
    // OnHiden clears the flag, so the next show animates again.
    if (!hand || _animating) return;
    _animating = true;
    engine::Transform& t = hand->GetTransform();
    t.SetLocalPosition(_from);
    // Each pass takes 0.9 seconds and then jumps back to the start, so the hand always swipes the
    // same way. The loop has no end of its own and runs until OnHiden kills it.
    Tweens::LocalMove(t, _to, 0.9f)
        .SetEase(engine::tween::Ease::InOutSine)
        .SetLoops(-1, engine::tween::LoopType::Restart);
}

void SwipingTutorialScreen::OnHiden() {
    engine::Debug::Log("Hide swiping tutorial");
    _animating = false;
    if (engine::GameObject* hand = _hand.Get()) Tweens::Kill(hand->GetTransform());
}

// Call once per screen: each call adds another click handler to the confirm button. The handler
// holds a Ref and checks it, so a click after the screen is gone does nothing.
void DeathTutorialScreen::SetParts(Parts parts) {
    _parts = std::move(parts);
    engine::Ref<DeathTutorialScreen> self(this);
    if (AnimatedButton* confirm = _parts.confirmButton.Get())
        confirm->onClick.Add([self] {
            if (self) self->Hide();
        });
}

void DeathTutorialScreen::OnShown() {
    UIAnalytics::LogScreenOpened(*this);
    // Clears whatever an earlier show left running, so a repeated show restarts the glow, count
    // and timer instead of doubling them.
    StopAll();
    if (engine::ui::RectNode* glow = _parts.glow.Get()) {
        engine::Transform& t = glow->GetTransform();
        t.SetLocalRotation(engine::Quaternion::Identity());
        // One turn takes 360 / rotationSpeed seconds, which is 2 at the default 180, so the speed
        // must be above zero. Linear easing keeps the turn even where one loop meets the next.
        Tweens::LocalRotateEuler(t, {0, 0, 360}, 360 / rotationSpeed)
            .SetEase(engine::tween::Ease::Linear)
            .SetLoops(-1, engine::tween::LoopType::Restart);
    }
    AnimateScore();
    if (FrameSequence* video = _parts.video.Get()) video->Play();
    engine::Ref<DeathTutorialScreen> self(this);
    // Hides the screen if the player never confirms. By default this delay equals the length of
    // the count, so the score reaches zero as the screen closes.
    _timer = foundation::Executable::Delay(autoHideTimer, [self] {
        if (self) self->Hide();
    });
}

// Drops a count still in progress first, so two never write to the same label.
void DeathTutorialScreen::AnimateScore() {
    if (_scoreAnimation) _scoreAnimation->Dispose();
    engine::Ref<DeathTutorialScreen> self(this);
    _scoreAnimation = foundation::Executable::Lerp01(scoreAnimationTime, [self](float p) {
        DeathTutorialScreen* s = self.Get();
        if (!s) return;
        // The default curve falls from 5 to 0 over the progress: at p = 0.4, two seconds in, it
        // gives 5 - 5 * 0.4 = 3.
        if (engine::ui::Text* label = s->_parts.scoreLabel.Get())
            label->SetText(std::to_string(engine::Mathf::RoundToInt(s->scoreCurve.Evaluate(p))));
    });
}

// Ends everything OnShown started. Disposing the timer matters when the player confirms early:
// left running, it would hide a later show of the same screen too soon.
void DeathTutorialScreen::StopAll() {
    if (engine::ui::RectNode* glow = _parts.glow.Get()) Tweens::Kill(glow->GetTransform());
    for (engine::rx::DisposablePtr* d : {&_scoreAnimation, &_timer})
        if (*d) {
            (*d)->Dispose();
            *d = nullptr;
        }
    if (FrameSequence* video = _parts.video.Get()) video->Stop();
}

void DeathTutorialScreen::OnHiden() {
    StopAll();
}

void TutorialScreens::Awake() {
    engine::Ref<TutorialScreens> self(this);
    auto& loaded = play::LevelsLoader::LevelLoaded();
    // The level event is static and outlives this component, so the handler checks a Ref and is
    // removed by id through the disposable below.
    const engine::EventHandlerId id =
        loaded.Add([self](std::shared_ptr<data::Level> level, level::LevelBehaviour& root) {
            if (self)
                self->OnLevelLoaded(std::move(level), engine::Ref<level::LevelBehaviour>(&root)).Forget();
        });
    AddTo(engine::rx::Disposable::Create([id] { play::LevelsLoader::LevelLoaded().Remove(id); }));
    std::shared_ptr<data::TutorialData> tutorial = data::Db::Instance().Tutorial();
    // Once the death step is saved as done, deaths are not listened to at all. Without a tutorial
    // record the subscription is still made, and OnPlyerDeath checks for the record at each death.
    if (tutorial && tutorial->DeathStepCompleted()) return;
    _deaths = engine::rx::MessageBroker::Default().Receive<level::DeathData>().Subscribe(
        [self](const level::DeathData&) {
            if (self) self->OnPlyerDeath().Forget();
        });
    AddTo(_deaths);
}

void TutorialScreens::StopWatch() {
    if (!_watch) return;
    // The member is emptied before the dispose, so a nested call returns at once and
    // IsWatchingMoves is already false. The watch's own callback calls this too.
    engine::rx::DisposablePtr watch = std::move(_watch);
    _watch = nullptr;
    watch->Dispose();
}

engine::tasks::Task<void> TutorialScreens::OnLevelLoaded(std::shared_ptr<data::Level> level,
                                                         engine::Ref<level::LevelBehaviour> root) {
    // Another level: the watch of the last one's hero ends and its gesture goes.
    StopWatch();
    if (SwipingTutorialScreen* swipe = _swipe.Get(); swipe && swipe->IsVisible()) swipe->Hide();
    // Counted before the checks below, so loading any level also cancels a gesture still waiting
    // from the previous load. If load 1 is waiting and a second load raises _loads to 2, the first
    // coroutine wakes with load == 1 and leaves.
    const int load = ++_loads;
    if (!level || level->Index() != 0) co_return;
    play::PlayerBehaviour* player = root ? root->Player() : nullptr;
    engine::Ref<play::MovementBehaviour> movement(player ? player->Movement() : nullptr);
    if (!movement) co_return;
    // Watched from the load on: a player who swipes before the gesture shows never sees it.
    _movedSinceLoad = false;
    engine::Ref<TutorialScreens> self(this);
    _watch = engine::rx::EveryUpdate().Subscribe([self, movement](const int64_t&) {
        TutorialScreens* t = self.Get();
        if (!t) return;
        // A hero that no longer exists counts as having moved: the check falls through, the
        // gesture hides and the watch ends.
        if (movement && !movement->IsMoving()) return;
        t->_movedSinceLoad = true;
        if (SwipingTutorialScreen* view = t->_swipe.Get(); view && view->IsVisible()) view->Hide();
        t->StopWatch();
    });
    AddTo(_watch);
    // The delay is set in milliseconds and waited in seconds: 1000 becomes 1.0.
    auto wait = engine::tasks::Delay(static_cast<float>(_def.swipeShowDelay) / 1000.0f,
                                     engine::tasks::GetCancellationTokenOnDestroy(*this));
    co_await wait;
    // During the wait the component may have been destroyed, another level loaded or the hero
    // moved; each makes the gesture pointless.
    if (!self || self->_loads != load || self->_movedSinceLoad) co_return;
    auto show = CreateAndShowScreen<SwipingTutorialScreen>(_def.swipeAsset, _swipe);
    SwipingTutorialScreen* screen = co_await show;
    if (!self || !screen) co_return;
    // The same checks again, because creating the screen takes time too. A move made before _swipe
    // was filled found no view to hide, so it is hidden here.
    if (self->_loads != load || self->_movedSinceLoad) screen->Hide();
}

engine::tasks::Task<void> TutorialScreens::OnPlyerDeath() {
    std::shared_ptr<data::TutorialData> tutorial = data::Db::Instance().Tutorial();
    // _deathShowing blocks a second death that arrives while the screen is still being created.
    if (!tutorial || tutorial->DeathStepCompleted() || _deathShowing) co_return;
    _deathShowing = true;
    engine::Ref<TutorialScreens> self(this);
    auto show = CreateAndShowScreen<DeathTutorialScreen>(_def.deathAsset, _death);
    DeathTutorialScreen* screen = co_await show;
    if (!self) co_return;
    // Cleared before the result is checked, so if the screen failed to open the next death tries
    // again. The step is recorded as done only once the screen has opened.
    self->_deathShowing = false;
    if (!screen) co_return;
    tutorial->SetDeathStepCompleted(true);
    (void)data::Db::Instance().Save();
    // With the step done, later deaths need no listener.
    if (self->_deaths) self->_deaths->Dispose();
}

// Reuses the cached screen or creates it from the template. The cache is a reference to a member
// of this component, so after the await it may be touched only once self is known to be alive.
// Returns null when there is no root, the template fails or the component has gone.
template <class T>
engine::tasks::Task<T*> TutorialScreens::CreateAndShowScreen(std::string address, engine::Ref<T>& cache) {
    if (T* ready = cache.Get()) {
        ready->MoveToFront();
        ready->Show();
        co_return ready;
    }
    engine::ui::RectNode* root = _def.uiRoot.Get();
    if (!root) co_return nullptr;
    engine::Ref<TutorialScreens> self(this);
    auto handle = engine::Engine::Current()
                      .Service<engine::assets::AssetCatalogue>()
                      .Instantiate(address, &root->GetTransform())
                      .Task();
    const auto done = co_await handle;
    engine::GameObject* go = done.Succeeded() ? done.Result().Get() : nullptr;
    T* view = go ? go->GetComponent<T>() : nullptr;
    if (!view) {
        engine::Debug::LogErrorFormat("[VIEW]: The tutorial screen '{}' did not open: {}", address,
                                      go ? "its root has no view" : done.Error());
        // An object that was created but lacks the expected view is removed, or it would stay
        // under the root unused.
        if (go) engine::Object::Destroy(go);
        co_return nullptr;
    }
    // The component went away while the template was being created, so nobody would hold or hide
    // the new screen.
    if (!self) {
        engine::Object::Destroy(go);
        co_return nullptr;
    }
    cache = view;
    view->MoveToFront();
    view->Show();
    co_return view;
}

}  // namespace game::screens
