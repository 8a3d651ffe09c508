// The map's nodes and marker.
#include "game/screens/map/level_view.h"

#include "engine/tween/tweens.h"
#include "game/foundation/executable.h"

namespace game::screens {

using play::LevelState;

// Shows levels as map nodes and moves a marker between them. A node dresses its parts from the
// level data it is assigned and, when selected, sends the marker to itself, either at once or by a
// timed move. The marker runs at most one move, so a new move or a jump stops the previous one
// first. Once arrived, it takes over the target's position in each update and so follows a node
// that shifts.
void LevelSelector::StopMoving() {
    if (!_moveProcess) return;
    // The field is emptied before disposing, so a call that comes back here during the disposal
    // finds nothing left to stop.
    engine::rx::DisposablePtr move = std::move(_moveProcess);
    _moveProcess = nullptr;
    move->Dispose();
}

void LevelSelector::MoveTo(engine::GameObject& target) {
    StopMoving();
    const engine::Vector3 start = GetTransform().Position();
    // While set, this keeps Update from pulling the marker back to the target it is leaving.
    _isMoving = true;
    engine::Ref<LevelSelector> self(this);
    engine::Ref<engine::GameObject> to(&target);
    _moveProcess = foundation::Executable::Lerp01(
        _moveTime,
        [self, to, start](float p) {
            LevelSelector* s = self.Get();
            engine::GameObject* t = to.Get();
            if (!s || !t) return;
            // The start is fixed but the target's position is read at each step, so the move still
            // ends on a node that shifted on the way.
            s->GetTransform().SetPosition(start +
                                          (t->GetTransform().Position() - start) * engine::Mathf::Clamp01(p));
        },
        [self, to] {
            LevelSelector* s = self.Get();
            if (!s) return;
            // Arrival goes through SetAtTarget, which clears the moving flag and lets Update hold
            // the marker there.
            if (engine::GameObject* t = to.Get()) s->SetAtTarget(*t);
        });
}

void LevelSelector::SetAtTarget(engine::GameObject& target) {
    StopMoving();
    _target = &target;
    _isMoving = false;
}

void LevelSelector::Update() {
    if (_isMoving) return;
    engine::GameObject* target = _target.Get();
    GetTransform().SetPosition(target ? target->GetTransform().Position() : engine::Vector3::Zero());
}

void LevelSelector::OnDestroy() {
    StopMoving();
}

void LevelView::Assign(const play::LevelStateData& data) {
    if (_data && _data->Index == data.Index) return;
    _data = data;
    ++_redraws;
    engine::render::SpriteRenderer* renderer = _parts.renderer.Get();
    engine::render::TextRenderer* number = _parts.number.Get();
    engine::GameObject* stars = _parts.starsBlock.Get();
    const bool locked = data.State == LevelState::Locked;
    // Indexes count from zero, so index 0 reads "1"; a locked level shows no number.
    if (number) number->SetText(locked ? std::string() : std::to_string(data.Index + 1));
    if (stars) stars->SetActive(data.State == LevelState::Completed);
    // Rank is the number of lit stars: with rank 2, stars 0 and 1 are on and the others off.
    for (size_t k = 0; k < _parts.stars.size(); ++k)
        if (engine::GameObject* star = _parts.stars[k].Get())
            star->SetActive(static_cast<int>(k) < data.Rank);
    if (renderer)
        renderer->SetSprite(data.State == LevelState::Completed ? _parts.completedState
                            : locked                            ? _parts.lockedState
                                                                : _parts.availableState);
    PlayAvailableEffect(data.State == LevelState::Available);
}

void LevelView::PlayAvailableEffect(bool on) {
    engine::GameObject* effect = _parts.availableStateEffect.Get();
    if (!effect) return;
    // The pulse below loops without end, so the old one is removed first, both when switching off
    // and to keep two from running on one transform.
    engine::tween::Tweens::Kill(engine::tween::TweenTarget(&effect->GetTransform()));
    effect->SetActive(on);
    if (!on) return;
    engine::Transform& t = effect->GetTransform();
    // The pulse swings between 0.9 and 1.25, taking 0.8 s each way.
    t.SetLocalScale({0.9f, 0.9f, 1});
    engine::tween::Tweens::Scale(t, 1.25f, 0.8f)
        .SetEase(engine::tween::Ease::InOutSine)
        .SetLoops(-1, engine::tween::LoopType::Yoyo);
}

void LevelView::Show() {
    GetGameObject().SetActive(true);
}

void LevelView::Hide() {
    GetGameObject().SetActive(false);
    // With no data held, the next Assign redraws even for the same index, and clicks are ignored
    // until then.
    _data.reset();
}

void LevelView::InvokeClick() {
    if (_data && _data->State != LevelState::Locked) Clicked(*this);
}

void LevelView::Select(bool immediately) {
    LevelSelector* selector = _selector.Get();
    if (!selector) return;
    if (immediately)
        selector->SetAtTarget(GetGameObject());
    else
        selector->MoveTo(GetGameObject());
}

}  // namespace game::screens
