// The look of an enemy: its body parts, its damage label and the death effect; moving kinds add a freeze
// look.
#pragma once

#include <vector>

#include "engine/assets/object_template.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/foundation/sound/sound_entry.h"
#include "game/level/base_enemy_data.h"
#include "game/level/score_renderer.h"

namespace game::level {

class EnemyViewBase : public engine::Component {
public:
    static constexpr const char* MATERIAL_COLOR_LERP_NAME = "_ColorFactor";

    // Template wiring.
    void AddRenderer(engine::GameObject& part) { _renderers.emplace_back(&part); }
    void SetScoreText(ScoreText& text) { _scoreRenderer.SetText(text); }
    void SetEffectsPivot(engine::Transform& pivot);
    void SetHitEffect(engine::assets::ObjectTemplate effect) { _hitEffectTemplate = std::move(effect); }
    void SetDeadSound(foundation::SoundEntry& sound) { _onDeadSound = &sound; }

    void Assign(const BaseEnemyData& data) { _scoreRenderer.Render(data.Damage); }
    void Show();
    void Hide();
    // The death sound; label off at once; the hit effect half-way; the body swells, fades to the hit colour
    // and hides; a medium tap.
    void OnKill();

    ScoreRenderer& Score() { return _scoreRenderer; }
    bool IsBodyShown() const;
    float ColorFactor() const { return _colorFactor; }

protected:
    virtual void OnKillInternal() {}
    void OnDestroy() override;

private:
    ScoreRenderer _scoreRenderer;
    std::vector<engine::Ref<engine::GameObject>> _renderers;
    engine::Ref<engine::Transform> _effectsPivot;
    engine::assets::ObjectTemplate _hitEffectTemplate;
    engine::Ref<foundation::SoundEntry> _onDeadSound;
    float _onHitScale = 1.4f;
    float _hitEffectDuration = 0.2f;
    float _colorFactor = 0;
};

class PatrolEnemyView final : public EnemyViewBase {
public:
    void SetFreezeEffect(engine::GameObject& effect) { _freezeEffect = &effect; }
    void ShowFreezeEffect() { SetFreeze(true); }
    void HideFreezeEffect() { SetFreeze(false); }
    bool IsFreezeEffectShown() const { return _freezeEffect && _freezeEffect->ActiveSelf(); }

protected:
    void OnKillInternal() override { HideFreezeEffect(); }

private:
    void SetFreeze(bool on) {
        if (engine::GameObject* fx = _freezeEffect.Get()) fx->SetActive(on);
    }
    engine::Ref<engine::GameObject> _freezeEffect;
};

}  // namespace game::level
