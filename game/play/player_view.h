// The visible hero: turns towards each segment of a slide, plays the contact before it ends, and shows
// death, revive and the blinking of invincibility.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/rx/composite_disposable.h"
#include "engine/tasks/cancellation_token.h"
#include "engine/tween/tween.h"
#include "game/foundation/disposable_behaviour.h"
#include "game/play/i_player_animation.h"

namespace game::meta {
class IReadOnlyBooster;
class ShildView;
}  // namespace game::meta

namespace game::play {

class PlayerView : public foundation::DisposableBehaviour, public IPlayerAnimation {
public:
    struct Def {
        float rotationTime = 0.15f;
        float contactAnimationTime = 0.1f;
        float onDeadScale = 1.4f;
        float deadEffectDuration = 0.2f;
        engine::Color onDeadColor{1, 1, 1, 1};
        engine::Color onImmortalColor{0, 1, 1, 1};
        float onImmortalAlpha = 0.5f;
        float onImmortalBlinkTime = 0.2f;
        // The turned and scaled model; the view's own object when empty.
        engine::Ref<engine::GameObject> model;
        // The shield's look; made on the view's object at the first shield when none is given.
        engine::Ref<meta::ShildView> shildView;
    };
    void SetDef(Def def) { _def = std::move(def); }
    const Def& GetDef() const { return _def; }

    void OnForceSetPosition(engine::Vector3 position) override;
    void Move(engine::Vector2 direction, float moveTime, engine::tasks::CancellationToken token) override;
    void Move(const std::vector<engine::Vector2>& directions, const std::vector<float>& moveTimes,
              engine::tasks::CancellationToken token) override;

    void SetRotation(float localAngleZ);
    void OnDeath();
    void OnRevive();
    void Show();
    void Hide();
    void SetImmortal(bool isImmortal);
    void OnUndoMove() {}
    // Only the shield shows: its view comes up at once and goes when the shield stops running.
    void OnBoosterUsed(const std::shared_ptr<meta::IReadOnlyBooster>& booster);
    meta::ShildView* ShieldView() const;

    // What a renderer shows: the overlay colour and its strength 0..1, and whether the model is visible.
    engine::Color OverlayColor() const { return _overlayColor; }
    float OverlayFactor() const { return _overlayFactor; }
    bool Visible() const { return _visible; }
    // Counters of what was played, for whoever draws or sounds them.
    int ContactsPlayed() const { return _contacts; }

    // The z angle (degrees) that faces a direction: down 0, right 90, left -90, up -180.
    static float AngleOf(engine::Vector2 direction);

protected:
    void OnDispose() override;
    // Hooks for the drawing side.
    virtual void OnContact() {}
    virtual void OnAppearanceChanged() {}

private:
    engine::Transform& Model() const;
    void StartMove(engine::tasks::CancellationToken token);
    void ScheduleContactAnimation(float moveTime);
    void ScheduleRotation(engine::Vector2 direction, float moveTime, float delay);
    void Rotate(engine::Vector2 direction);
    void PlayContact();
    void Cancel();
    void SetOverlay(engine::Color color, float factor);

    Def _def;
    engine::rx::CompositeDisposable _currentAnimatios;
    engine::rx::DisposablePtr _cancelationChecker;
    engine::rx::DisposablePtr _immortality;
    engine::rx::DisposablePtr _shildWatch;
    engine::tween::Tween _rotation;
    engine::Color _overlayColor{1, 1, 1, 1};
    float _overlayFactor = 0;
    bool _visible = true;
    int _contacts = 0;
};

}  // namespace game::play
