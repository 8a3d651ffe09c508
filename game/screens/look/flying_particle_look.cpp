// The flying-resource effect's parts and tuning.
#include "game/screens/look/flying_particle_look.h"

#include "game/foundation/sound/sound_clips.h"
#include "game/game_audio.h"
#include "game/screens/look/ui_kit.h"

namespace game::screens {

// Builds the effect as a root that fills the parent, with two centred children: one holds the
// particle system, the other the attractor that pulls its particles. The attractor has to exist
// before the system is linked to it, and both before the effect on the root receives them with the
// two sounds. The caller gets that effect component, not the root object.
foundation::FlyingUIParticle* FlyingParticleLook::Build(engine::Transform& parent, const Sprite& sprite) {
    engine::GameObject* root = UiKit::Fill("FlyingParticles", parent);
    engine::GameObject* emitter = UiKit::Centered("Emitter", root->GetTransform(), {0, 0}, {10, 10});
    auto* system = emitter->AddComponent<engine::ui::UIParticleSystem>();
    system->SetSprite(sprite);
    engine::anim::ParticleEmitterDef def;
    def.maxParticles = 128;
    def.burstCount = 1;
    def.burstInterval = 0.05f;
    def.speedMin = 220;
    def.speedMax = 420;
    def.drag = 2.5f;
    def.lifetimeMin = def.lifetimeMax = 1.2f;
    def.sizeMin = 40;
    def.sizeMax = 52;
    def.endSizeFactor = 0.8f;
    // Alpha climbs from 0 to 1 in the first 8% of life, about 0.1 of the 1.2 set above, then stays
    // at 1, so a particle ends without fading.
    def.colorOverLife = {{0, {1, 1, 1, 0}}, {0.08f, {1, 1, 1, 1}}, {1, {1, 1, 1, 1}}};
    system->Simulation().SetDef(def);
    engine::GameObject* target = UiKit::Centered("Attractor", root->GetTransform(), {0, 0}, {10, 10});
    auto* attractor = target->AddComponent<engine::ui::UIParticleAttractor>();
    engine::anim::ParticleAttraction pull;
    pull.delay = 0.3f;
    pull.travelMin = 0.4f;
    // Delay plus the longest travel is 0.3 + 0.65 = 0.95, below the 1.2 lifetime; keep that margin
    // when retuning either side.
    pull.travelMax = 0.65f;
    attractor->SetSettings(pull);
    system->SetAttractor(attractor);
    auto* effect = root->AddComponent<foundation::FlyingUIParticle>();
    GameAudio& audio = GameAudio::Current();
    effect->SetDef({.particleSystem = system,
                    .attractor = attractor,
                    .onStartSound = audio.AddWorldSound(root->GetTransform(), "StartSound",
                                                        foundation::SoundClips::ParticlesStart),
                    .onParticleHitSound = audio.AddWorldSound(root->GetTransform(), "HitSound",
                                                              foundation::SoundClips::ParticleHit)});
    return effect;
}

}  // namespace game::screens
