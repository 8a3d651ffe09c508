// The secret entrance reveal: the camera flies to the level's secret entrance, marks it and flies back.
#pragma once

#include <memory>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/di/container.h"
#include "engine/tasks/cancellation_token.h"
#include "game/meta/boosters/booster.h"

namespace game::level {
class SecretWall;
}
namespace game::play {
class CameraController;
class PlayerBehaviour;
}  // namespace game::play

namespace game::meta {

class SecretEnterBooster final : public Booster {
public:
    static constexpr float kFlightSpeed = 6;  // world units per second
    static constexpr float kPauseBefore = 0.3f, kPauseAtMark = 1.0f, kPauseAfter = 0.3f;

    SecretEnterBooster();
    ~SecretEnterBooster() override;
    // The scene's camera controller and the transform bound as "SECRET_BOOSTER_TR".
    void Inject(engine::di::Injector& in);

    // Available while unlocked and the level has an intact, unmarked secret entrance.
    void CheckAvailability() override;
    bool CanBeUsed() const override;
    // The flight: to the entrance at 6 units a second, a pause, the mark, a pause, back to the hero, a
    // pause; the hero's input is off meanwhile. The task ends with the flight.
    engine::tasks::Task<void> Use() override;
    // Cuts a flight short: the mark is shown when it was not, and camera and input go back to the hero at
    // once.
    void Dispose() override;

private:
    // The main entrance's wall and the hero, when the test of availability holds.
    bool FindEnter(engine::Ref<level::SecretWall>& enter, engine::Ref<play::PlayerBehaviour>& player) const;
    engine::tasks::Task<void> Fly(engine::Vector3 to, engine::tasks::CancellationToken token);
    void Finish();

    engine::Ref<play::CameraController> _camera;
    engine::Ref<engine::Transform> _transition;
    engine::Ref<level::SecretWall> _enter;
    engine::Ref<play::PlayerBehaviour> _player;
    std::shared_ptr<engine::tasks::CancellationTokenSource> _cancellation;
};

}  // namespace game::meta
