// Pickup templates: a 0.9 trigger with its relay, a painted look (that leans towards the hero on coins and
// keys), the pickup sound; the chest stands on the wall below it.
#include "game/meta/pickup_templates.h"

#include <utility>

#include "engine/assets/asset_catalogue.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/render/texture_painter.h"
#include "game/foundation/sound/sound_clips.h"
#include "game/level/content_sounds.h"
#include "game/level/content_sprites.h"
#include "game/level/layers.h"
#include "game/meta/locked_collectable_resource.h"

namespace game::meta {

namespace {

using engine::Color;
using engine::GameObject;
using engine::render::Texture;
using TP = engine::render::TexturePainter;

// Registers builders for the coin, key and chest pickups under catalogue addresses. Each builder
// calls Build, which makes a root object with the trigger, relay, sound and pickup component, adds
// a child that carries the sprite, and hands these parts to the pickup through Setup. The looks
// are function-local statics, so all pickups of one kind share a sprite that is painted on first
// use.
std::string Address(const char* name) {
    return std::string("LevelObjects/Collectables/") + name +
           std::string(engine::assets::AssetCatalogue::TemplateSuffix);
}

std::shared_ptr<engine::render::Sprite> Paint(std::function<void(Texture&)> paint) {
    return TP::MakeSpritePaintedOnUse(100, 100, std::move(paint));
}

std::shared_ptr<engine::render::Sprite> CoinLook() {
    static auto s = Paint([](Texture& t) {
        TP::FillCircle(t, {50, 50}, 24, Color{1, 0.8f, 0.2f, 1});
        TP::Ring(t, {50, 50}, 24, 5, Color{0.8f, 0.55f, 0.1f, 1});
        TP::FillRoundedRect(t, {46, 38, 8, 24}, 3, Color{0.85f, 0.6f, 0.12f, 1});
    });
    return s;
}

std::shared_ptr<engine::render::Sprite> KeyLook() {
    static auto s = Paint([](Texture& t) {
        const Color c{0.95f, 0.75f, 0.3f, 1};
        TP::Ring(t, {34, 50}, 15, 7, c);
        TP::FillRoundedRect(t, {46, 46, 34, 8}, 3, c);
        TP::FillRoundedRect(t, {68, 54, 6, 12}, 2, c);
        TP::FillRoundedRect(t, {58, 54, 6, 9}, 2, c);
    });
    return s;
}

std::shared_ptr<engine::render::Sprite> ChestLook() {
    static auto s = Paint([](Texture& t) {
        // Later shapes cover earlier ones: the second rectangle spans y 30 to 48 and overlaps the
        // first, which starts at 40; the band and the lock plate go on top of both.
        TP::FillRoundedRect(t, {16, 40, 68, 44}, 6, Color{0.55f, 0.33f, 0.16f, 1});
        TP::FillRoundedRect(t, {16, 30, 68, 18}, 8, Color{0.68f, 0.42f, 0.2f, 1});
        TP::FillRoundedRect(t, {16, 46, 68, 5}, 1, Color{0.95f, 0.75f, 0.3f, 1});
        TP::FillRoundedRect(t, {44, 44, 12, 16}, 3, Color{0.95f, 0.75f, 0.3f, 1});
    });
    return s;
}

// Coins and keys lean towards a near hero by at most 0.3 units; the chest stays put.
template <class T>
GameObject* Build(const char* name, engine::Transform* parent, std::shared_ptr<engine::render::Sprite> look,
                  bool leans) {
    GameObject* root = GameObject::Create(name, parent);
    root->SetLayer(level::Layers::kCollectablesLayer);
    auto* trigger = root->AddComponent<engine::physics::BoxCollider>(
        engine::physics::BoxColliderDef{.size = {0.9f, 0.9f, 0.9f}, .isTrigger = true});
    auto* relay = root->AddComponent<level::CustomTrigger>();
    relay->SetTriggers({engine::Ref<engine::physics::Collider>(trigger)});
    // The sprite sits on a child so that the attractor can move it while the trigger stays where
    // the root is.
    GameObject* visual = GameObject::Create("Visual", &root->GetTransform());
    level::sprites::Show(*visual, std::move(look));
    level::PlayerAttractor* attractor = nullptr;
    if (leans) {
        attractor = root->AddComponent<level::PlayerAttractor>();
        // The curve falls in a straight line from 0.3 at 0 to 0 at 1, so halfway it gives 0.15.
        attractor->Setup(visual->GetTransform(), engine::anim::AnimationCurve::Linear(0, 0.3f, 1, 0));
        // Starts switched off, and nothing in this function turns it on; the pickup receives it
        // through Setup.
        attractor->SetEnabled(false);
    }
    // T is the pickup class, which lets the chest share this build with coins and keys; it must
    // have a Setup that takes the parts below.
    auto* pickup = root->AddComponent<T>();
    foundation::SoundEntry& sound =
        level::AddContentSound(*root, "CollectedSound", foundation::SoundClips::ResourcePickup);
    // The renderer is looked up on the child, so Show has to come first. The attractor is null
    // when leans is false, and the pickup must cope with that.
    pickup->Setup({.trigger = trigger,
                   .relay = relay,
                   .renderer = visual->GetComponent<engine::render::SpriteRenderer>(),
                   .onCollectedSound = &sound,
                   .attractor = attractor});
    return root;
}

}  // namespace

void RegisterPickupTemplates(engine::assets::AssetCatalogue& catalogue) {
    level::Layers::NameAll();
    // Address turns "Coin" into "LevelObjects/Collectables/Coin" plus the catalogue's template
    // suffix, and the template is registered under that whole string. Changing the name here
    // changes the address.
    catalogue.RegisterTemplate(
        Address("Coin"),
        [](engine::Transform* p) { return Build<CollectableResource>("Coin", p, CoinLook(), true); },
        {"lvlObject"});
    catalogue.RegisterTemplate(
        Address("Key"),
        [](engine::Transform* p) { return Build<CollectableResource>("Key", p, KeyLook(), true); },
        {"lvlObject"});
    // Differs from the other two in its component class and in passing false for leans, so no
    // attractor is added.
    catalogue.RegisterTemplate(
        Address("Chest"),
        [](engine::Transform* p) { return Build<LockedCollectableResource>("Chest", p, ChestLook(), false); },
        {"lvlObject"});
}

}  // namespace game::meta
