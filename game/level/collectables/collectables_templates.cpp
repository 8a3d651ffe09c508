// Collectable templates: a 0.9 trigger with its relay, a visual that leans towards the hero, and the view;
// the finish is a trigger of the same size.
#include "game/level/collectables/collectables_templates.h"

#include "engine/assets/asset_catalogue.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "game/foundation/sound/sound_clips.h"
#include "game/level/collectables/level_collectable_object.h"
#include "game/level/content_sounds.h"
#include "game/level/content_sprites.h"
#include "game/level/finish/finish_content.h"
#include "game/level/layers.h"

namespace game::level {

namespace {

using engine::GameObject;
using engine::physics::BoxCollider;
using engine::physics::BoxColliderDef;

// Builds the object trees of stars, berries, spheres and the finish, and registers one builder for
// each address. The three collectables share BuildCollectable, which creates the root with its
// trigger, relay, Visual child, view and attractor and wires them together. Each builder then adds
// its own look and finally the sounds. The finish is built separately, with a trigger and relay
// but no view or attractor.
constexpr BoxColliderDef kTrigger{.size = {0.9f, 0.9f, 0.9f}, .isTrigger = true};

std::string Address(const std::string& categoryAndName) {
    // "Main/Finish" becomes "LevelObjects/Main/Finish" followed by the template suffix. Factories
    // join their path parts in the same form, so a name changed here must change in the matching
    // factory too.
    return "LevelObjects/" + categoryAndName + std::string(engine::assets::AssetCatalogue::TemplateSuffix);
}

// The largest lean (units) by squared distance over the squared radius: most when close, none at the edge.
engine::anim::AnimationCurve LeanCurve() {
    // At half the radius the squared ratio is 0.25, which gives a lean of 0.225.
    return engine::anim::AnimationCurve::Linear(0, 0.3f, 1, 0);
}

engine::Color BerryColour(BerryCollectableType type) {
    switch (type) {
        case BerryCollectableType::Candy:
            return {1, 0.45f, 0.8f, 1};
        case BerryCollectableType::Apple:
            return {0.55f, 0.85f, 0.2f, 1};
        case BerryCollectableType::Strawberry:
            return {0.95f, 0.25f, 0.35f, 1};
        // Cherry has no case of its own and takes this dark red, as would any value not listed
        // above.
        default:
            return {0.75f, 0.05f, 0.2f, 1};
    }
}

// The view keeps one sound per record kind; these go last, after the look's own children.
GameObject* AddSounds(GameObject* root, LevelCollectableView& view) {
    using foundation::SoundClips;
    view.SetSounds(&AddContentSound(*root, "CollectedSound", SoundClips::CollectableDefault),
                   &AddContentSound(*root, "CollectedBerrySound", SoundClips::CollectableBerry),
                   &AddContentSound(*root, "CollectedStarSound", SoundClips::CollectableStar));
    return root;
}

// The view comes back through the reference parameter with its concrete type, so the caller can go
// on to set up what belongs to that type, such as the shine or the berry variants.
template <class View>
GameObject* BuildCollectable(const char* name, engine::Transform* parent, View*& view) {
    GameObject* root = GameObject::Create(name, parent);
    root->SetLayer(Layers::kCollectablesLayer);
    auto* trigger = root->AddComponent<BoxCollider>(kTrigger);
    auto* relay = root->AddComponent<CustomTrigger>();
    relay->SetTriggers({engine::Ref<engine::physics::Collider>(trigger)});
    // Has to be the root's first child: the builders fetch it again as child 0, so anything
    // created before it would receive the sprite instead.
    GameObject* visual = GameObject::Create("Visual", &root->GetTransform());
    view = root->AddComponent<View>();
    view->SetRenderer(*visual);
    auto* attractor = root->AddComponent<PlayerAttractor>();
    attractor->Setup(visual->GetTransform(), LeanCurve());
    // Stays off until LevelCollectableObject::Init has had the chance to give it the hero to lean
    // towards.
    attractor->SetEnabled(false);
    // Comes last because it takes the trigger, relay, view and attractor made above.
    root->AddComponent<LevelCollectableObject>()->Setup(*trigger, *relay, *view, attractor);
    return root;
}

GameObject* BuildStar(engine::Transform* parent) {
    StarCollectableView* view = nullptr;
    GameObject* root = BuildCollectable("StarCollectable", parent, view);
    sprites::Show(root->GetTransform().GetChild(0)->GetGameObject(), sprites::Star());
    // A child of the root and not of Visual, so it does not inherit Visual's movement.
    view->SetShine(*GameObject::Create("Shine", &root->GetTransform()));
    return AddSounds(root, *view);
}

GameObject* BuildBerry(engine::Transform* parent) {
    BerryLevelCollectableView* view = nullptr;
    GameObject* root = BuildCollectable("BerryCollectable", parent, view);
    engine::Transform* visual = root->GetTransform().GetChild(0);
    for (auto [type, name] :
         {std::pair{BerryCollectableType::Cherry, "Cherry"}, std::pair{BerryCollectableType::Candy, "Candy"},
          std::pair{BerryCollectableType::Apple, "Apple"},
          std::pair{BerryCollectableType::Strawberry, "Strawberry"}}) {
        // Each berry kind gets its own child under Visual, so whichever is showing leans along
        // with it. The view learns which child belongs to which kind through AddVariant.
        GameObject* variant = GameObject::Create(name, visual);
        sprites::Show(*variant, sprites::Berry(BerryColour(type)));
        view->AddVariant(type, *variant);
    }
    return AddSounds(root, *view);
}

GameObject* BuildSphere(engine::Transform* parent) {
    // A sphere needs nothing beyond the common view, so the plain view type is used.
    LevelCollectableView* view = nullptr;
    GameObject* root = BuildCollectable("SphereCollectable", parent, view);
    sprites::Show(root->GetTransform().GetChild(0)->GetGameObject(), sprites::Sphere());
    return AddSounds(root, *view);
}

GameObject* BuildFinish(engine::Transform* parent) {
    GameObject* root = GameObject::Create("Finish", parent);
    auto* trigger = root->AddComponent<BoxCollider>(kTrigger);
    auto* relay = root->AddComponent<CustomTrigger>();
    relay->SetTriggers({engine::Ref<engine::physics::Collider>(trigger)});
    root->AddComponent<FinishContent>()->SetTrigger(*trigger);
    // The sprite sits on the root itself, since the finish has no leaning part that would need a
    // separate child.
    sprites::Show(*root, sprites::Finish(), 5);
    return root;
}

}  // namespace

void RegisterCollectablesTemplates(engine::assets::AssetCatalogue& catalogue) {
    catalogue.RegisterTemplate(Address("Collectables/StarCollectable"), BuildStar, {"lvlObject"});
    // The last part must equal PathObjectName of the berry factory, or the factory will not find
    // its template.
    catalogue.RegisterTemplate(Address("Collectables/BerryCollectable"), BuildBerry, {"lvlObject"});
    catalogue.RegisterTemplate(Address("Collectables/SphereCollectable"), BuildSphere, {"lvlObject"});
    catalogue.RegisterTemplate(Address("Main/Finish"), BuildFinish, {"lvlObject"});
}

}  // namespace game::level
