// A secret wall: breakable, passed by the slide search, the entrance of a level's secret part.
#pragma once

#include "engine/core/object.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/rx/disposable.h"
#include "game/foundation/sound/sound_entry.h"
#include "game/level/base_content_behaviour.h"
#include "game/level/empty_content_data.h"
#include "game/level/i_secret_wall.h"
#include "game/level/walls/renderer_state.h"
#include "game/level/walls/wall_view.h"

namespace game::play {
class PlayerBehaviour;
}

namespace game::level {

class GridBehaviour;

class SecretWall : public BaseContentBehaviour<EmptyContentData>, public ISecretWall {
public:
    static constexpr float kMarkFadeTime = 1;
    static constexpr float kShakeTime = 0.5f;

    SecretWall() = default;
    explicit SecretWall(WallView* view) : _view(view) {}

    WallStyle Style() const override { return WallStyle::Secret; }
    bool IsMarkShown() const override { return _isMarkShown; }
    bool IsDestroyed() const override { return _isDestroyed; }
    engine::tasks::Task<void> Init(LevelBehaviour& level, GridBehaviour& grid, CellBehaviour& cell) override;

    // Gives the wall away: fades the mark in and shakes the wall.
    void ShowMark();
    void OnTriggerEnter(engine::physics::Collider& other) override;
    void OnDestroy() override;

    WallView* View() const { return _view.Get(); }
    foundation::SoundEntry* OnCrashSound() const { return _onCrashSound.Get(); }
    void SetOnCrashSound(foundation::SoundEntry* sound) { _onCrashSound = sound; }
    // The burst of stone played where the wall breaks.
    void SetCrashEffect(engine::render::ParticleSystem& effect) { _crashEffect = &effect; }
    engine::render::ParticleSystem* CrashEffect() const { return _crashEffect.Get(); }
    const RendererState& MarkRenderer() const { return _markRenderer; }
    // The renderer that draws the mark (set by the template).
    void SetMarkDrawn(engine::render::SpriteRenderer& drawn);

private:
    void Crush(play::PlayerBehaviour& player);
    void HookUpNeighbours();
    void CheckGrass();
    void ApplyMark();

    engine::Ref<WallView> _view;
    engine::Ref<foundation::SoundEntry> _onCrashSound;
    engine::Ref<engine::render::ParticleSystem> _crashEffect;
    engine::Ref<engine::render::SpriteRenderer> _markDrawn;
    RendererState _markRenderer{.enabled = true, .mesh = "", .material = "SecretMark", .color = {1, 1, 1, 0}};
    engine::Ref<GridBehaviour> _grid;
    bool _isMarkShown = false;
    bool _isDestroyed = false;
    engine::rx::DisposablePtr _nextStep;
};

}  // namespace game::level
