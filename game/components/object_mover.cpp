// The out-and-back movement.
#include "game/components/object_mover.h"

#include "engine/tween/tweens.h"

namespace game::components {

using engine::tween::Tweens;

// Records the rest position, from which Move pushes the object out by one tween or two, each step
// started by the completion of the one before. EndForward then either hands over to MoveBack or
// leaves the object out. _isMoving spans the whole trip and turns away a second start. The
// definition must be set before this runs, because isLocal picks the space of the stored position
// and later of the return.
void ObjectMover::Awake() {
    _defaultPosition = _def.isLocal ? GetTransform().LocalPosition() : GetTransform().Position();
}

void ObjectMover::SetFrame(bool on) {
    if (engine::physics::Collider* frame = _def.frame.Get()) frame->SetEnabled(on);
}

// Without moveBack the frame stays on and the next Move starts from where the object now stands,
// not from the rest position.
void ObjectMover::EndForward() {
    if (_def.moveBack)
        MoveBack();
    else
        _isMoving = false;
}

void ObjectMover::Move(std::function<void()> onBackMoveCallback) {
    _backMoveCallback = std::move(onBackMoveCallback);
    if (_isMoving) return;
    _isMoving = true;
    SetFrame(false);
    engine::Vector3 d = _def.direction;
    if (_def.isLocal) d = GetTransform().InverseTransformDirection(d);
    // Only distance sets the length of the push. A direction near zero leaves the target at the
    // start, yet the tweens and callbacks still run.
    d = d.Magnitude() > 1e-5f ? d.Normalized() : engine::Vector3::Zero();
    engine::Transform& t = GetTransform();
    const engine::Vector3 start = t.Position();
    const engine::Vector3 target = start + d * _def.distance;
    engine::Ref<ObjectMover> self(this);
    if (!_def.twoPhaseMovement) {
        SetFrame(true);
        Tweens::Move(t, target, _def.time).SetEase(_def.forwardEase).OnComplete([self] {
            if (ObjectMover* m = self.Get()) m->EndForward();
        });
        return;
    }
    // The first step gets its share of the time by distance: 0.3 of 1 in 1 second takes 0.3,
    // leaving 0.7 for the second.
    const float t1 = _def.distance != 0 ? _def.firstDistance / _def.distance * _def.time : 0;
    // The copy keeps the second step on the values the move began with; EndForward and MoveBack
    // read the current _def.
    const Def def = _def;
    Tweens::Move(t, start + d * _def.firstDistance, t1)
        .SetEase(_def.forwardEase)
        .OnComplete([self, target, t1, def] {
            ObjectMover* m = self.Get();
            if (!m) return;
            if (!def.moveBack) m->SetFrame(true);  // out for good: the frame is on during the hold
            Tweens::Move(m->GetTransform(), target, def.time - t1)
                .SetEase(def.forwardEase)
                .SetDelay(def.firstHoldTime)
                .OnPlay([self] {
                    if (ObjectMover* o = self.Get()) o->SetFrame(true);
                })
                .OnComplete([self] {
                    if (ObjectMover* o = self.Get()) o->EndForward();
                });
        });
}

void ObjectMover::MoveBack() {
    // Runs before the hold delay, as soon as the way out has ended, and stays stored for later
    // returns.
    if (_backMoveCallback) _backMoveCallback();
    engine::Ref<ObjectMover> self(this);
    engine::Transform& t = GetTransform();
    auto tween = _def.isLocal ? Tweens::LocalMove(t, _defaultPosition, _def.time)
                              : Tweens::Move(t, _defaultPosition, _def.time);
    tween.SetDelay(_def.holdTime).SetEase(_def.backEase).OnComplete([self] {
        ObjectMover* m = self.Get();
        if (!m) return;
        m->_isMoving = false;
        m->SetFrame(false);
    });
}

}  // namespace game::components
