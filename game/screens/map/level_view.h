// One node of the level map (locked, available or completed with its stars) and the marker that glides to
// the chosen node.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/rx/disposable.h"
#include "game/play/level_state_data.h"

namespace game::screens {

class LevelSelector final : public engine::Component {
public:
    static constexpr float kMoveTime = 0.3f;

    float MoveTime() const { return _moveTime; }
    void SetMoveTime(float seconds) { _moveTime = seconds; }
    engine::GameObject* Target() const { return _target.Get(); }
    bool IsMoving() const { return _isMoving; }

    // Glides from where it stands to the target (following it if it moves meanwhile), then stays on it.
    void MoveTo(engine::GameObject& target);
    // Stands on the target from the next frame on, ending a glide.
    void SetAtTarget(engine::GameObject& target);

    void Update() override;
    void OnDestroy() override;

private:
    void StopMoving();

    float _moveTime = kMoveTime;
    engine::rx::DisposablePtr _moveProcess;
    engine::Ref<engine::GameObject> _target;
    bool _isMoving = false;
};

class LevelView final : public engine::Component {
public:
    struct Parts {
        engine::Ref<engine::render::SpriteRenderer> renderer{};
        engine::Ref<engine::render::TextRenderer> number{};
        std::shared_ptr<engine::render::Sprite> completedState{}, availableState{}, lockedState{};
        engine::Ref<engine::GameObject> starsBlock{};
        std::vector<engine::Ref<engine::GameObject>> stars{};
        // Played on an available node: a ring that pulses.
        engine::Ref<engine::GameObject> availableStateEffect{};
    };
    void SetParts(Parts parts) { _parts = std::move(parts); }
    const Parts& GetParts() const { return _parts; }

    // Shows the level's state; a node that already shows this level is left as it is.
    void Assign(const play::LevelStateData& data);
    void Show();
    void Hide();
    // Raises Clicked unless the level is locked.
    void InvokeClick();
    void Select(bool immediately);
    void Deselect() {}
    void AssignSelector(LevelSelector* selector) { _selector = selector; }
    const std::optional<play::LevelStateData>& Data() const { return _data; }
    // How often the state was drawn (a repeated assignment draws nothing).
    int Redraws() const { return _redraws; }

    engine::Event<LevelView&> Clicked;

private:
    void PlayAvailableEffect(bool on);

    Parts _parts;
    std::optional<play::LevelStateData> _data;
    engine::Ref<LevelSelector> _selector;
    int _redraws = 0;
};

}  // namespace game::screens
