// Enemy templates: a trigger ball on the "Enemies" layer with a body, the view with its body, label and (for
// the moving kinds) freeze look, and each kind's mover or shooter.
#include "game/level/enemies/enemies_templates.h"

#include <string_view>

#include "engine/assets/asset_catalogue.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "game/foundation/sound/sound_clips.h"
#include "game/level/content_sounds.h"
#include "game/level/content_sprites.h"
#include "game/level/enemies/enemies.h"
#include "game/level/layers.h"
#include "game/level/shooting/default_shooting.h"
#include "game/level/shooting/shooting_templates.h"

namespace game::level {

namespace {

using engine::GameObject;

// Pause of patrol enemies at each end of their line, in seconds.
constexpr float kPatrolPause = 0.5f;

// Builds the enemies' object trees and registers them in the catalogue under their addresses.
// Build makes the parts all kinds share and hands them to the enemy; AddMover or SetShooting then
// adds what the kind needs, which must be there before Init. The catalogue is given functions that
// build under a parent, not finished objects. The hit effect is a template too, stored in each
// view and spawned on death.
engine::assets::ObjectTemplate HitEffect() {
    return {"LevelObjects/Enemies/HitEffect" + std::string(engine::assets::AssetCatalogue::TemplateSuffix),
            {},
            [](engine::Transform* parent) { return GameObject::Create("HitEffect", parent); }};
}

// Body colours: brown stands still, purple patrols, yellow chases, teal shoots.
engine::Color BodyColour(std::string_view name) {
    if (name == "DefaultEnemy") return {0.6f, 0.4f, 0.25f, 1};
    // The prefix covers the three patrol names; a name that matches none of the tests gets the
    // shooter's teal.
    if (name.starts_with("Patrol")) return {0.6f, 0.3f, 0.8f, 1};
    if (name.starts_with("Chasing")) return {0.95f, 0.75f, 0.1f, 1};
    return {0.1f, 0.65f, 0.6f, 1};
}

// Adds body, collider and view before the enemy, because the enemy keeps references to them
// through SetParts. The view type decides whether there is a freeze look.
template <class Enemy, class View>
Enemy* Build(const char* name, engine::Transform* parent) {
    GameObject* root = GameObject::Create(name, parent);
    root->SetLayer(Layers::kEnemiesLayer);
    auto* body = root->AddComponent<engine::physics::Rigidbody>();
    // As a trigger the ball reports contacts without pushing the hero back.
    auto* collider = root->AddComponent<engine::physics::SphereCollider>(
        engine::physics::SphereColliderDef{.radius = 0.4f, .isTrigger = true});
    auto* view = root->AddComponent<View>();
    GameObject* bodyView = GameObject::Create("Body", &root->GetTransform());
    sprites::Show(*bodyView, sprites::Enemy(BodyColour(name)));
    view->AddRenderer(*bodyView);
    GameObject* label = GameObject::Create("Label", &root->GetTransform());
    // Puts the label 0.2 above the top of the ball, whose radius is 0.4.
    label->GetTransform().SetLocalPosition({0, 0.6f, 0});
    sprites::Label(*label);
    view->SetScoreText(*label->AddComponent<ScoreText>());
    view->SetEffectsPivot(root->GetTransform());
    view->SetHitEffect(HitEffect());
    // Has to be decided while compiling, since the base view has no SetFreezeEffect. The effect
    // object is there from the start, hidden, and freezing only switches it on.
    if constexpr (std::is_same_v<View, PatrolEnemyView>) {
        GameObject* fx = GameObject::Create("FreezeEffect", &root->GetTransform());
        sprites::Show(*fx, sprites::Frost(), 20);
        fx->SetActive(false);
        view->SetFreezeEffect(*fx);
    }
    view->SetDeadSound(AddContentSound(*root, "DeadSound", foundation::SoundClips::EnemyDead));
    auto* enemy = root->AddComponent<Enemy>();
    enemy->SetParts(*body, *collider, *view);
    return enemy;
}

template <class Enemy>
void AddMover(Enemy* enemy) {
    auto* mover = enemy->GetGameObject().template AddComponent<EnemyMover>();
    // Needs the Rigidbody that Build has added; the mover then moves through it instead of setting
    // the transform.
    mover->SetBody(*enemy->template GetComponent<engine::physics::Rigidbody>());
    enemy->SetMovement(*mover);
}

GameObject* BuildPatrol(const char* name, engine::Transform* parent) {
    auto* enemy = Build<PatrolEnemy, PatrolEnemyView>(name, parent);
    AddMover(enemy);
    enemy->SetDelay(kPatrolPause);
    return &enemy->GetGameObject();
}

std::string Address(const char* name) {
    return std::string("LevelObjects/Enemies/") + name +
           std::string(engine::assets::AssetCatalogue::TemplateSuffix);
}

}  // namespace

void RegisterEnemiesTemplates(engine::assets::AssetCatalogue& catalogue) {
    catalogue.RegisterTemplate(
        Address("DefaultEnemy"),
        [](engine::Transform* p) {
            return &Build<DefaultEnemy, EnemyViewBase>("DefaultEnemy", p)->GetGameObject();
        },
        {"lvlObject"});
    // The three names share one behaviour and colour and differ here only in address and name.
    // Each function copies the name pointer, as the loop variable is gone once registering is
    // over.
    for (const char* name : {"PatrolEnemySpider", "PatrolEnemyMonster", "PatrolEnemyBee"})
        catalogue.RegisterTemplate(
            Address(name), [name](engine::Transform* p) { return BuildPatrol(name, p); }, {"lvlObject"});
    catalogue.RegisterTemplate(Address("ChasingEnemyBee"),
                               [](engine::Transform* p) {
                                   // Takes the patrol view for its freeze look, which the base
                                   // view lacks.
                                   auto* enemy = Build<ChasingEnemy, PatrolEnemyView>("ChasingEnemyBee", p);
                                   AddMover(enemy);
                                   return &enemy->GetGameObject();
                               },
                               {"lvlObject"});
    catalogue.RegisterTemplate(Address("ShooterEnemy"),
                               [](engine::Transform* p) {
                                   auto* enemy = Build<ShooterEnemy, PatrolEnemyView>("ShooterEnemy", p);
                                   // Made inside the function, so MakeDefaultShooting is called
                                   // for each shooter built; the damage is set on it later, by
                                   // Init.
                                   enemy->SetShooting(MakeDefaultShooting());
                                   return &enemy->GetGameObject();
                               },
                               {"lvlObject"});
}

}  // namespace game::level
