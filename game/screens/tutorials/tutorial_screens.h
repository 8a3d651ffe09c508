// The game scene's two tutorials: the swipe gesture one second after the first level loads (hidden at the
// hero's first move), and, at the player's first death ever, the screen that explains losing score with a
// short looping picture sequence and a counting score (remembered in the saved tutorial record). Each
// screen comes from its template the first time it is needed and is reused after that.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_curve.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/rx/disposable.h"
#include "engine/tasks/task.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_node.h"
#include "engine/ui/text.h"
#include "game/data/level.h"
#include "game/foundation/disposable_behaviour.h"
#include "game/screens/animations/animated_button.h"
#include "game/screens/views/view_base.h"

namespace game::level {
class LevelBehaviour;
struct DeathData;
}  // namespace game::level

namespace game::screens {

// Plays pictures one after another on an image, looping, while it is playing.
class FrameSequence final : public engine::Component {
public:
    void SetFrames(engine::ui::Image* image, std::vector<std::shared_ptr<engine::render::Sprite>> frames,
                   float fps);
    void Play();
    void Stop();
    bool IsPlaying() const { return _playing; }
    int Frame() const { return _frame; }
    void Update() override;

private:
    engine::Ref<engine::ui::Image> _image;
    std::vector<std::shared_ptr<engine::render::Sprite>> _frames;
    float _fps = 8, _time = 0;
    int _frame = 0;
    bool _playing = false;
};

class SwipingTutorialScreen final : public ViewBase {
public:
    // The hand that draws the swipe, and the two points it moves between (local positions).
    void SetGesture(engine::GameObject* hand, engine::Vector3 from, engine::Vector3 to);
    bool IsAnimating() const { return _animating; }

protected:
    void OnShown() override;
    void OnHiden() override;

private:
    engine::Ref<engine::GameObject> _hand;
    engine::Vector3 _from, _to;
    bool _animating = false;
};

class DeathTutorialScreen final : public ViewBase {
public:
    struct Parts {
        engine::Ref<engine::ui::RectNode> glow{};  // turns while shown
        engine::Ref<engine::ui::Text> scoreLabel{};
        engine::Ref<FrameSequence> video{};
        engine::Ref<AnimatedButton> confirmButton{};
    };
    float rotationSpeed = 180;     // degrees a second
    float scoreAnimationTime = 5;  // seconds
    float autoHideTimer = 5;       // seconds of game time
    // The score shown over the progress of the count.
    engine::anim::AnimationCurve scoreCurve = engine::anim::AnimationCurve::Linear(0, 5, 1, 0);

    void SetParts(Parts parts);
    const Parts& GetParts() const { return _parts; }

    void AnimateScore();

protected:
    void OnShown() override;
    void OnHiden() override;

private:
    void StopAll();

    Parts _parts;
    engine::rx::DisposablePtr _timer, _scoreAnimation;
};

class TutorialScreens final : public foundation::DisposableBehaviour {
public:
    static constexpr int kSwipeShowDelay = 1000;  // milliseconds of game time

    struct Def {
        engine::Ref<engine::ui::RectNode> uiRoot{};
        int swipeShowDelay = kSwipeShowDelay;
        std::string swipeAsset = "UI/SwipeTutorial.tpl";
        std::string deathAsset = "UI/DeathTutorial.tpl";
    };
    void SetDef(Def def) { _def = std::move(def); }
    const Def& GetDef() const { return _def; }

    // Listens to the level loads and, until the death step is done, to the deaths, from its creation on:
    // the scene's first level may load before this component's first frame.
    void Awake() override;

    SwipingTutorialScreen* SwipeScreen() const { return _swipe.Get(); }
    DeathTutorialScreen* DeathScreen() const { return _death.Get(); }
    bool IsWatchingMoves() const { return static_cast<bool>(_watch); }

private:
    engine::tasks::Task<void> OnLevelLoaded(std::shared_ptr<data::Level> level,
                                            engine::Ref<level::LevelBehaviour> root);
    engine::tasks::Task<void> OnPlyerDeath();
    // The screen from its template under the root (once), brought to the front and shown.
    template <class T>
    engine::tasks::Task<T*> CreateAndShowScreen(std::string address, engine::Ref<T>& cache);
    void StopWatch();

    Def _def;
    engine::Ref<SwipingTutorialScreen> _swipe;
    engine::Ref<DeathTutorialScreen> _death;
    engine::rx::DisposablePtr _watch;
    engine::rx::DisposablePtr _deaths;
    int _loads = 0;  // counts level loads: a pending swipe showing belongs to one
    bool _movedSinceLoad = false;
    bool _deathShowing = false;
};

}  // namespace game::screens
