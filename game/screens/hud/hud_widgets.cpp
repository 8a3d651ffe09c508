// The counter, the star slots and the progress bar of the in-level display.
#include "game/screens/hud/hud_widgets.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/rx/add_to.h"
#include "engine/rx/message_broker.h"
#include "engine/tween/tweens.h"
#include "game/foundation/changes_resgistry.h"
#include "game/foundation/executable.h"
#include "game/level/collectable_object_collected_event.h"
#include "game/level/collectables/level_collectable_object.h"
#include "game/meta/resources_controller.h"
#include "game/meta/resources_view_data_config.h"
#include "game/play/camera_controller.h"
#include "game/play/level_progress.h"
#include "game/screens/look/flying_particle_look.h"

namespace game::screens {

namespace {

// Progress that is no number counts as none.
float Finite01(float v) {
    // NaN is tested before the clamp because it compares false with both bounds and could pass
    // through; 1.3 gives 1 and -0.2 gives 0.
    return std::isnan(v) ? 0.0f : engine::Mathf::Clamp01(v);
}

}  // namespace

// Pool.

foundation::FlyingUIParticle* FlyingParticlesPool::Get(const std::string& resourceId) {
    // An id asked for the first time gets an empty list here, so the search finds nothing and an
    // effect is built.
    std::vector<engine::Ref<foundation::FlyingUIParticle>>& list = _idle[resourceId];
    // Nothing is handed back to the pool: an effect is free again as soon as it stops playing. Two
    // overlapping gains of one resource therefore need two effects, and refs whose effect has gone
    // are passed over.
    for (const auto& ref : list)
        if (foundation::FlyingUIParticle* fx = ref.Get(); fx && !fx->IsPlaying()) return fx;
    Sprite icon;
    // The icon is chosen when the effect is built, so a reused effect keeps the one it was made
    // with. Without view data the sprite stays default.
    if (_viewData) icon = _viewData->GetViewData(resourceId).GetIconNow();
    foundation::FlyingUIParticle* fx = FlyingParticleLook::Build(GetTransform(), icon);
    list.emplace_back(fx);
    return fx;
}

// Counter.

void ResourceView::Inject(engine::di::Injector& in) {
    in.Optional(_cameraController);
    in(_resources);
    in(_viewData);
    // Comes last, since it reads the resources and the view data filled in above.
    Listen();
}

void ResourceView::SetServices(std::shared_ptr<meta::ResourcesController> resources,
                               std::shared_ptr<meta::ResourcesViewDataConfig> viewData,
                               engine::render::Camera* camera) {
    // Must run before the swap: the listener ids belong to the storages of the old controller.
    Unlisten();
    _resources = std::move(resources);
    _viewData = std::move(viewData);
    _camera = camera;
    Listen();
}

// Puts one handler on both storages, because the number shown is the total over them, then shows
// the present total without counting. Without resources it leaves the widget as it is.
void ResourceView::Listen() {
    if (!_resources) return;
    engine::Ref<ResourceView> self(this);
    auto listener = [self](const meta::ResourcesStorage::ResourceChange& change) {
        if (ResourceView* v = self.Get()) v->OnResourceChanged(change);
    };
    _levelListener = _resources->LevelStorage().Changed.Add(listener);
    _globalListener = _resources->GlobalStorage().Changed.Add(listener);
    if (!_def.keepDefaultSprite && _viewData)
        if (engine::ui::Image* image = _def.image.Get())
            image->SetSprite(_viewData->GetViewData(_def.resource.ID()).GetIconNow());
    _currentValue = TotalCount();
    DisplayCount(_currentValue);
}

void ResourceView::Unlisten() {
    if (!_resources) return;
    _resources->LevelStorage().Changed.Remove(_levelListener);
    _resources->GlobalStorage().Changed.Remove(_globalListener);
}

int ResourceView::TotalCount() const {
    return _resources ? _resources->GetTotalCount(_def.resource) : 0;
}

// Stops a running count before jumping; otherwise its next step would write an older number over
// the total.
void ResourceView::ResetCount() {
    if (_textChange) _textChange->Dispose();
    _currentValue = TotalCount();
    DisplayCount(_currentValue);
}

// Records the number on show, not the one aimed at. A count from 10 to 20 cut short at 14 by a new
// total of 25 goes on from 14.
void ResourceView::DisplayCount(int count) {
    if (engine::ui::Text* text = _def.textCount.Get()) text->SetText(std::to_string(count));
    _lastValue = count;
}

void ResourceView::OnResourceChanged(const meta::ResourcesStorage::ResourceChange& change) {
    if (!change.Pack || !(change.Pack->Resource() == _def.resource)) return;
    // The total is asked for again instead of adding the delta, so it is right whichever storage
    // changed.
    _currentValue = TotalCount();
    engine::Vector3 position;
    // A flight needs a gain, a pool and a position recorded for this change. Losses and gains from
    // no known place go straight to counting.
    if (change.Delta.Value() > 0 && _def.pool &&
        foundation::ChangesResgistry::TryGetChangePosition(change.Delta, position))
        SpawnEffect(change.Delta, position);
    else
        StartChangingText();
}

// Counts from the number on show to the current total. The curve is read at the size of the
// change, so going from 100 to 130 takes its value at 30 as seconds.
void ResourceView::StartChangingText() {
    if (_textChange) _textChange->Dispose();
    const float duration = _def.changeTime.Evaluate(static_cast<float>(std::abs(_currentValue - _lastValue)));
    // Written as a negated test so that a NaN duration also ends here.
    if (!(duration > 0)) {
        // Nothing to count through: the number is set at once.
        DisplayCount(_currentValue);
        return;
    }
    engine::Ref<ResourceView> self(this);
    _textChange = foundation::Executable::LerpNums(_lastValue, _currentValue, duration, [self](int value) {
        if (ResourceView* v = self.Get()) v->DisplayCount(value);
    });
}

// Sends the effect from the place of the gain in the level to the counter, and leaves the text
// waiting until the effect reports its first value.
void ResourceView::SpawnEffect(const foundation::ValueChange& delta, engine::Vector3 position) {
    foundation::FlyingUIParticle* effect = _def.pool->Get(delta.ID());
    engine::render::Camera* camera = _camera.Get();
    // A camera given through SetServices wins over the camera controller's.
    if (!camera)
        if (play::CameraController* controller = _cameraController.Get()) camera = controller->Camera();
    engine::ui::RectNode* target = _def.attractionPoint.Get();
    // Without a flight no callback would start the count, so it is started here and the text still
    // reaches the total.
    if (!effect || !camera || !target) {
        StartChangingText();
        return;
    }
    const engine::Vector3 from = camera->WorldToScreenPoint(position);
    const engine::Vector3 to = target->GetTransform().Position();
    // Rounded up, so a fractional gain still shows something: 0.4 gives 1 and 2.5 gives 3.
    const int count = engine::Mathf::CeilToInt(std::abs(delta.Value()));
    engine::Ref<ResourceView> self(this);
    engine::Ref<foundation::FlyingUIParticle> fx(effect);
    // StartChangingText restarts the count on each call, so just the first value from the effect
    // may trigger it. The flag is shared because copies of the callback must see the same state.
    auto first = std::make_shared<bool>(true);
    engine::rx::AddTo(effect->Play({from.x, from.y}, {to.x, to.y}, count)
                          .Subscribe(
                              [self, first](const int&) {
                                  if (!*first) return;
                                  *first = false;
                                  if (ResourceView* v = self.Get()) v->StartChangingText();
                              },
                              [fx] {
                                  if (foundation::FlyingUIParticle* f = fx.Get()) f->Stop();
                              }),
                      *this);
}

void ResourceView::OnDisable() {
    if (_textChange) _textChange->Dispose();
}

void ResourceView::OnDestroy() {
    OnDisable();
    Unlisten();
}

// Stars.

void StarView::HideIcon() {
    if (engine::ui::Image* icon = _icon.Get()) icon->GetGameObject().SetActive(false);
}

void StarView::OnStarCollected() {
    if (engine::ui::Image* icon = _icon.Get()) {
        icon->GetGameObject().SetActive(true);
        // The fill pops in.
        engine::Transform& t = icon->GetTransform();
        // Set before the tween starts, so the icon shrinks from one and a half times its size to
        // normal.
        t.SetLocalScale({1.5f, 1.5f, 1});
        engine::tween::Tweens::Scale(t, {1, 1, 1}, 0.25f).SetEase(engine::tween::Ease::OutBack);
    }
}

// The icon's active state is the sole record of a filled slot; a slot without an icon counts as
// empty.
bool StarView::IsFilled() const {
    engine::ui::Image* icon = _icon.Get();
    return icon && icon->GetGameObject().ActiveSelf();
}

void StarsPanel::SetDef(Def def) {
    _def = std::move(def);
    for (const auto& star : _def.stars)
        if (StarView* s = star.Get()) s->HideIcon();
    for (const auto& fling : _def.flingStars)
        if (engine::ui::RectNode* f = fling.Get()) f->GetGameObject().SetActive(false);
}

void StarsPanel::Awake() {
    engine::Ref<StarsPanel> self(this);
    _subscription =
        engine::rx::MessageBroker::Default().Receive<level::CollectableObjectCollectedEvent>().Subscribe(
            [self](const level::CollectableObjectCollectedEvent& e) {
                if (StarsPanel* p = self.Get()) p->HandleCollectedObject(e);
            });
}

void StarsPanel::OnDestroy() {
    if (_subscription) _subscription->Dispose();
    for (auto& flight : _flights) flight.Kill();
}

// Flights are killed as well as hidden, since a landing after the reset would fill a slot of the
// new level. The index returns to 0, so filling starts again at the first slot.
void StarsPanel::ResetStars() {
    for (const auto& star : _def.stars)
        if (StarView* s = star.Get()) s->HideIcon();
    for (auto& flight : _flights) flight.Kill();
    _flights.clear();
    for (const auto& fling : _def.flingStars)
        if (engine::ui::RectNode* f = fling.Get()) f->GetGameObject().SetActive(false);
    _currentStarIndex = 0;
}

void StarsPanel::HandleCollectedObject(const level::CollectableObjectCollectedEvent& event) {
    level::LevelCollectableObject* collectable = event.Collectable.Get();
    // Stars beyond the last slot are ignored: with three slots and the index at 3, 3 + 1 > 3
    // returns.
    if (!collectable || _currentStarIndex + 1 > static_cast<int>(_def.stars.size())) return;
    if (!collectable->Data() || collectable->Data()->Type() != level::LevelCollectableType::Star) return;
    // The slot is claimed at pick-up, not on landing, so two stars taken within one flight time go
    // to different slots.
    const int index = _currentStarIndex++;
    engine::Ref<StarView> slot = _def.stars[static_cast<size_t>(index)];
    engine::ui::RectNode* fling = static_cast<size_t>(index) < _def.flingStars.size()
                                      ? _def.flingStars[static_cast<size_t>(index)].Get()
                                      : nullptr;
    engine::render::Camera* camera = _def.camera.Get();
    StarView* target = slot.Get();
    // Without a flying star, a camera or a slot there is no flight; an existing slot is filled at
    // once so the pick-up still shows.
    if (!fling || !camera || !target) {
        if (target) target->OnStarCollected();
        return;
    }
    const engine::Vector3 from = camera->WorldToScreenPoint(collectable->GetTransform().Position());
    fling->GetGameObject().SetActive(true);
    fling->GetTransform().SetPosition({from.x, from.y, 0});
    engine::Ref<engine::ui::RectNode> flyer(fling);
    // Kept so that ResetStars and OnDestroy can stop the flight. The callback holds refs and
    // checks both, as the slot or the flyer may be gone by landing.
    _flights.push_back(
        engine::tween::Tweens::Move(fling->GetTransform(), target->GetTransform().Position(), kFlightTime)
            .SetEase(engine::tween::Ease::InCubic)
            .OnComplete([slot, flyer] {
                if (StarView* s = slot.Get()) s->OnStarCollected();
                if (engine::ui::RectNode* f = flyer.Get()) f->GetGameObject().SetActive(false);
            }));
}

// Progress.

void LevelProgressView::Inject(engine::di::Injector& in) {
    std::shared_ptr<play::LevelProgress> progress;
    in(progress);
    SetLevelProgress(std::move(progress));
}

// Drops the subscription to the earlier progress first, so two sources never drive the bar
// together. A null progress just detaches the view.
void LevelProgressView::SetLevelProgress(std::shared_ptr<play::LevelProgress> progress) {
    if (_subscription) _subscription->Dispose();
    _levelProgress = std::move(progress);
    if (!_levelProgress) return;
    engine::Ref<LevelProgressView> self(this);
    _subscription = _levelProgress->CollectablesProgress().Subscribe([self](const float& p) {
        if (LevelProgressView* v = self.Get()) v->ShowProgress(p);
    });
}

void LevelProgressView::ShowProgress(float progress) {
    _currentValue = Finite01(progress);
    if (_lerp) _lerp->Dispose();
    _lerp = nullptr;
    // Time follows distance: from 0.25 to 0.75 at speed 1 takes 0.5 s. A zero speed gives
    // infinity, or NaN when there is no distance either, and the test below catches both.
    const float duration = std::abs(_currentValue - _lastValue) / _def.fillSpeed;
    if (!(duration > 0) || std::isinf(duration)) {
        // Nothing to travel (or no speed to travel at): the bar stands at the value.
        SetCurrent(_currentValue);
        return;
    }
    engine::Ref<LevelProgressView> self(this);
    _lerp = foundation::Executable::Lerp01(
        duration,
        [self](float p) {
            // SetCurrent moves _lastValue, so each step covers its share of the gap still left.
            // From 0 to 1, a step at 0.5 shows 0.5 and the next at 0.75 shows 0.875.
            if (LevelProgressView* v = self.Get())
                v->SetCurrent(v->_lastValue + engine::Mathf::Clamp01(p) * (v->_currentValue - v->_lastValue));
        },
        [self] {
            if (LevelProgressView* v = self.Get()) v->_lastValue = v->_currentValue;
        });
}

void LevelProgressView::SetCurrent(float value) {
    _lastValue = value;
    if (engine::ui::Image* image = _def.progress.Get()) image->SetFillAmount(value);
}

void LevelProgressView::OnDestroy() {
    if (_subscription) _subscription->Dispose();
    if (_lerp) _lerp->Dispose();
}

}  // namespace game::screens
