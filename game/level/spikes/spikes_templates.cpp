// Spikes templates: a solid body the hero rests against, the points' trigger, a freeze look; dynamic spikes
// add their timeline and a sensor.
#include "game/level/spikes/spikes_templates.h"

#include <memory>
#include <string_view>

#include "engine/anim/playable_director.h"
#include "engine/assets/asset_catalogue.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/foundation/sound/sound_clips.h"
#include "game/level/content_sounds.h"
#include "game/level/content_sprites.h"
#include "game/level/layers.h"
#include "game/level/spikes/dynamic_spikes.h"
#include "game/level/spikes/half_spikes_obstacle.h"

namespace game::level {

namespace {

using engine::GameObject;
using engine::Vector3;
using engine::physics::BoxCollider;
using engine::physics::BoxColliderDef;

std::string Address(const char* name) {
    return std::string("LevelObjects/Traps/") + name +
           std::string(engine::assets::AssetCatalogue::TemplateSuffix);
}

GameObject* Child(GameObject& parent, const char* name, Vector3 localPosition, bool active = true) {
    GameObject* go = GameObject::Create(name, &parent.GetTransform());
    if (std::string_view(name) == "FreezeEffect") sprites::Show(*go, sprites::Frost(), 20);
    go->GetTransform().SetLocalPosition(localPosition);
    go->SetActive(active);
    return go;
}

// A relay over one trigger box on its own object, switched off until the spikes arm it.
CustomTrigger& Points(GameObject& parent, const char* name, Vector3 at, Vector3 size, bool armed) {
    GameObject* go = Child(parent, name, at);
    auto* box = go->AddComponent<BoxCollider>(BoxColliderDef{.size = size, .isTrigger = true});
    auto* relay = go->AddComponent<CustomTrigger>();
    relay->SetTriggers({engine::Ref<engine::physics::Collider>(box)});
    relay->SetEnabled(armed);
    return *relay;
}

GameObject* Body(const char* name, engine::Transform* parent, Vector3 center, Vector3 size) {
    GameObject* root = GameObject::Create(name, parent);
    root->AddComponent<engine::physics::Rigidbody>();
    root->AddComponent<BoxCollider>(BoxColliderDef{.center = center, .size = size});
    return root;
}

// Points that reach 0.15 into every neighbouring cell, past the edge of the hero's 0.4 frame resting next to
// the block (and short of a hero resting diagonally).
GameObject* BuildSpikes(engine::Transform* parent) {
    GameObject* root = Body("Spikes", parent, {}, {1, 1, 1});
    sprites::Show(*root, sprites::Spikes());
    auto* spikes = root->AddComponent<SpikesObstacle>();
    spikes->SetDamageTrigger(Points(*root, "Points", {}, {1.3f, 1.3f, 1}, false));
    spikes->SetFreezeEffect(Child(*root, "FreezeEffect", {}, false));
    return root;
}

// A low block in the lower half of the cell with points up; only hits along the points' axis count.
GameObject* BuildHalfSpikes(engine::Transform* parent) {
    GameObject* root = Body("HalfSpikesBlock", parent, {0, -0.25f, 0}, {1, 0.5f, 1});
    sprites::Show(*root, sprites::HalfSpikes());
    auto* spikes = root->AddComponent<HalfSpikesObstacle>();
    spikes->SetDamageTrigger(Points(*root, "Points", {0, 0.05f, 0}, {0.9f, 0.3f, 1}, false));
    spikes->SetAngleEffect(true);
    spikes->SetFreezeEffect(Child(*root, "FreezeEffect", {}, false));
    return root;
}

// The points hide in the upper half of the cell and thrust into the cell above: out in 0.1 s, armed while
// fully out until 0.5 s, back by 0.7 s. The sensor covers the cell above.
GameObject* BuildDynamicSpikes(engine::Transform* parent) {
    GameObject* root = Body("DynamicSpikes", parent, {}, {1, 1, 1});
    auto* spikes = root->AddComponent<DynamicSpikes>();
    CustomTrigger& points = Points(*root, "Points", {0, 0.25f, 0}, {0.8f, 0.5f, 1}, false);
    spikes->SetDamageTrigger(points);
    sprites::Show(points.GetGameObject(), sprites::SpikesPoints(), 5);
    sprites::Show(*root, sprites::Spikes(), 10);
    spikes->SetFreezeEffect(Child(*root, "FreezeEffect", {}, false));

    auto* director = root->AddComponent<engine::anim::PlayableDirector>();
    auto timeline = std::make_shared<engine::anim::Timeline>();
    engine::Ref<engine::Transform> pointsPos(points.GetGameObject().LifeHandle(), &points.GetTransform());
    timeline->AddFloatTrack(
        engine::anim::AnimationCurve(
            {{0, 0.25f, 5, 5}, {0.1f, 0.75f, 5, 0}, {0.5f, 0.75f, 0, -2.5f}, {0.7f, 0.25f, -2.5f, 0}}),
        [pointsPos](float y) {
            if (engine::Transform* t = pointsPos.Get()) t->SetLocalPosition({0, y, 0});
        });
    engine::Ref<CustomTrigger> armed(&points);
    timeline->AddFloatTrack(
        engine::anim::AnimationCurve({{0, 0}, {0.1f, 0}, {0.1f, 1}, {0.5f, 1}, {0.5f, 0}, {0.7f, 0}}),
        [armed](float on) {
            if (CustomTrigger* t = armed.Get()) t->SetEnabled(on > 0.5f);
        });
    director->SetTimeline(timeline);
    spikes->SetTimeline(*director);

    auto* mover = root->AddComponent<ThrustMover>();
    mover->Setup(points.GetTransform(), {}, &points);
    CustomTrigger& sensor = Points(*root, "Sensor", {0, 1, 0}, {0.9f, 0.9f, 1}, false);
    spikes->AddSensor(sensor, *mover);
    spikes->SetSounds(AddContentSound(*root, "PushSound", foundation::SoundClips::SpikesPush),
                      AddContentSound(*root, "PullSound", foundation::SoundClips::SpikesPull));
    return root;
}

}  // namespace

void RegisterSpikesTemplates(engine::assets::AssetCatalogue& catalogue) {
    catalogue.RegisterTemplate(Address("Spikes"), BuildSpikes, {"lvlObject"});
    catalogue.RegisterTemplate(Address("HalfSpikesBlock"), BuildHalfSpikes, {"lvlObject"});
    catalogue.RegisterTemplate(Address("DynamicSpikes"), BuildDynamicSpikes, {"lvlObject"});
}

}  // namespace game::level
