// The meta game's scene bindings.
#include "game/meta/meta_installer.h"

#include "engine/core/engine.h"
#include "engine/di/container.h"
#include "game/meta/meta_configs.h"
#include "game/meta/resources_controller.h"

namespace game::meta {

// Tells the scene's container how to make the meta configuration and the resources controller.
// MetaConfigs is the one binding that reads assets; the single configurations resolve it and hand
// out its shared pointers, so asking for any of them loads and validates the whole set. The
// controller is NonLazy and needs ResourcesConfig, so in practice this happens at scene start, and
// a bad asset makes itself known there.
void MetaInstaller::InstallBindings(engine::di::Container& container) {
    using engine::di::Container;
    container.Bind<MetaConfigs>().FromFactory([](Container&) {
        return std::make_shared<MetaConfigs>(
            MetaConfigs::LoadAll(engine::Engine::Current().Service<engine::assets::AssetCatalogue>()));
    });
    container.Bind<ResourcesConfig>().FromFactory(
        [](Container& c) { return c.Resolve<MetaConfigs>().resources; });
    container.Bind<ResourcesViewDataConfig>().FromFactory(
        [](Container& c) { return c.Resolve<MetaConfigs>().resourcesView; });
    container.Bind<BoostersPricing>().FromFactory(
        [](Container& c) { return c.Resolve<MetaConfigs>().boosterPrices; });
    container.Bind<BoostersViewDataConfig>().FromFactory(
        [](Container& c) { return c.Resolve<MetaConfigs>().boostersView; });
    container.Bind<WheelOfLuckConfig>().FromFactory(
        [](Container& c) { return c.Resolve<MetaConfigs>().wheel; });
    container.Bind<ShopCatalogue>().FromFactory([](Container& c) { return c.Resolve<MetaConfigs>().shop; });
    container.Bind<ResourcesController>()
        .FromFactory([](Container& c) {
            // ResolveShared gives the controller a share in the configuration's ownership.
            return std::make_shared<ResourcesController>(c.ResolveShared<ResourcesConfig>());
        })
        .NonLazy();
}

}  // namespace game::meta
