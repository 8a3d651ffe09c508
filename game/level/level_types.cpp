// Registration of the level asset's factory and record types under their class names.
#include "game/level/level_types.h"

#include <stdexcept>
#include <typeindex>

#include "engine/serial/json.h"
#include "game/level/all_content_factories.h"

namespace game::level {

namespace {
// Connects factory and record classes with the names used for them in level data. RegisterAll
// fills two separate registries, one for factories and one for records, and then raises this flag;
// NameOf and MakeFactory check it through Require before they search a registry. RegisterAll
// therefore has to run before names are looked up, and a new class needs an entry in the matching
// list.
bool g_registered = false;
}  // namespace

void LevelTypes::RegisterAll() {
    // A static local runs its initializer once, even when several threads call. If a registration
    // threw, the flag would stay false and the next call would start the list again.
    static const bool done = [] {
        using F = engine::serial::TypeRegistry<BaseContentFactory<>>;
        // NameOf returns these strings and the text map's Kinds table is compared with them, so a
        // rename has to be made in both places.
        F::Register<PlayerContentFactory>("PlayerContentFactory");
        F::Register<FinishContentFactory>("FinishContentFactory");
        F::Register<WallsContentFactory>("WallsContentFactory");
        F::Register<SecretWallFactory>("SecretWallFactory");
        F::Register<SpikesContentFactory>("SpikesContentFactory");
        F::Register<DynamicSpikesFactory>("DynamicSpikesFactory");
        F::Register<ShooterWallContentFactory>("ShooterWallContentFactory");
        F::Register<MovingBlockFactory>("MovingBlockFactory");
        F::Register<PortalContentFactory>("PortalContentFactory");
        F::Register<RicochetContentFactory>("RicochetContentFactory");
        F::Register<DefaultEnemyContentFactory>("DefaultEnemyContentFactory");
        F::Register<PatrolContentFactory>("PatrolContentFactory");
        F::Register<ChasingEnemyContentFactory>("ChasingEnemyContentFactory");
        F::Register<ShooterContentFactory>("ShooterContentFactory");
        F::Register<CoinsFactory>("CoinsFactory");
        F::Register<KeysFactory>("KeysFactory");
        F::Register<ChestFactory>("ChestFactory");
        F::Register<StarLevelCollectablesFactory>("StarLevelCollectablesFactory");
        F::Register<BerryLevelCollectablesFactory>("BerryLevelCollectablesFactory");
        F::Register<GreenSphereFactory>("GreenSphereFactory");

        using D = engine::serial::TypeRegistry<IContentData>;
        D::Register<EmptyContentData>("EmptyContentData");
        D::Register<PlayerContentData>("PlayerContentData");
        D::Register<FinishContentData>("FinishContentData");
        D::Register<WallContentData>("WallContentData");
        D::Register<DynamicSpikesData>("DynamicSpikesData");
        D::Register<ShooterWallContentData>("ShooterWallContentData");
        D::Register<MovingBlockData>("MovingBlockData");
        D::Register<PortalData>("PortalData");
        D::Register<DefaultEnemyData>("DefaultEnemyData");
        D::Register<PatrolEnemyData>("PatrolEnemyData");
        D::Register<ChasingEnemyData>("ChasingEnemyData");
        D::Register<ShooterEnemyData>("ShooterEnemyData");
        D::Register<meta::CollectableResourceData>("CollectableResourceData");
        D::Register<LevelCollectableData>("LevelCollectableData");
        return true;
    }();
    // Set after both lists are complete, so Require does not pass halfway through the first
    // registration.
    g_registered = done;
}

void LevelTypes::Require() {
    if (!g_registered)
        throw std::logic_error(
            "the level types are not registered: install the game first (game::GameSetup::Install)");
}

// typeid on the reference gives the object's concrete class, whatever type the caller holds it by,
// and the search is by that class.
std::string LevelTypes::NameOf(const BaseContentFactory<>& factory) {
    Require();
    auto* e = engine::serial::TypeRegistry<BaseContentFactory<>>::Find(std::type_index(typeid(factory)));
    return e ? e->name : std::string();
}

std::string LevelTypes::NameOf(const IContentData& data) {
    Require();
    auto* e = engine::serial::TypeRegistry<IContentData>::Find(std::type_index(typeid(data)));
    return e ? e->name : std::string();
}

// Require comes first so that a forgotten install throws instead of looking like an unknown name.
std::shared_ptr<BaseContentFactory<>> LevelTypes::MakeFactory(const std::string& name) {
    Require();
    return std::shared_ptr<BaseContentFactory<>>(
        engine::serial::TypeRegistry<BaseContentFactory<>>::Create(name));
}

}  // namespace game::level
