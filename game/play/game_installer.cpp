// The game scene's installer.
#include "game/play/game_installer.h"

#include "engine/assets/asset_catalogue.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/di/container.h"
#include "engine/di/scene_context.h"
#include "game/data/db.h"
#include "game/meta/boosters/boosters_controller.h"
#include "game/meta/boosters/boosters_shop.h"
#include "game/meta/boosters/coins_booster.h"
#include "game/meta/boosters/freeze_booster.h"
#include "game/meta/boosters/power_booster.h"
#include "game/meta/boosters/secret_enter_booster.h"
#include "game/meta/boosters/shild_booster.h"
#include "game/meta/meta_configs.h"
#include "game/meta/meta_installer.h"
#include "game/meta/resources_controller.h"
#include "game/play/container_ids.h"
#include "game/play/game_controller.h"
#include "game/play/level_competion_handler.h"
#include "game/play/level_progress.h"
#include "game/play/revive_config.h"
#include "game/play/revive_controller.h"

namespace game::play {

// Fills the scene's container in two layers: first the scene objects handed over in the Def, then
// the services, whose factories resolve one another from the same container. A factory's lookups
// happen when it runs, not when it is registered, so it may name a type bound further down, as the
// boosters controller does with the five boosters. Moving a NonLazy binding can still matter,
// because the services are made in the order of these bindings. Inject is the later way in: it
// passes a single component to the container filled here.
void GameInstaller::InstallBindings(engine::di::Container& container) {
    using engine::di::Container;
    container.Bind<foundation::IInjectionProvider>().FromInstance(*this);
    // An empty reference skips the binding, so the container has no entry for the type rather than
    // one to a null object. The game controller below follows the same rule.
    if (CameraController* camera = _def.camera.Get())
        container.Bind<CameraController>().FromInstance(*camera);
    if (GameController* controller = _def.gameController.Get())
        container.Bind<GameController>().FromInstance(*controller);
    // The three bindings share the type Transform, so only the id tells them apart; a missing
    // object leaves just its own id unbound.
    auto named = [&container](const engine::Ref<engine::GameObject>& go, const char* id) {
        if (engine::GameObject* g = go.Get())
            container.Bind<engine::Transform>().WithId(id).FromInstance(g->GetTransform());
    };
    named(_def.gameSpace, ContainerIDs::GAME_SPACE);
    named(_def.poolsRoot, ContainerIDs::POOLS_ROOT);
    named(_def.secretBoosterTr, ContainerIDs::SECRET_BOOSTER_TR);
    meta::MetaInstaller().InstallBindings(container);
    container.Bind<ReviveConfig>().FromFactory([](Container&) {
        // Registration sits in the same factory as the load and before it, so this binding cannot
        // reach the load with the type unregistered.
        ReviveConfig::RegisterType();
        return meta::MetaConfigs::Load<ReviveConfig>(
            engine::Engine::Current().Service<engine::assets::AssetCatalogue>(), ReviveConfig::PATH);
    });

    container.Bind<LevelProgress>().NonLazy();
    container.Bind<ReviveController>()
        .FromFactory([](Container& c) {
            return std::make_shared<ReviveController>(c.ResolveShared<ReviveConfig>(),
                                                      c.ResolveShared<meta::ResourcesController>());
        })
        .NonLazy();
    container.Bind<LevelCompetionHandler>()
        .FromFactory([](Container& c) {
            return std::make_shared<LevelCompetionHandler>(c.ResolveShared<meta::ResourcesController>(),
                                                           c.ResolveShared<meta::ResourcesConfig>());
        })
        .NonLazy();
    container.Bind<meta::BoostersController>()
        .FromFactory([](Container& c) {
            std::shared_ptr<data::User> user = data::Db::Instance().User();
            // With no user there are no saved counts to read, so the controller starts from an
            // empty list instead of dereferencing null.
            auto boosters = std::make_shared<meta::BoostersController>(
                user ? meta::BoostersController::SavedCounts(*user) : std::vector<meta::ResourcePack>{});
            // The boosters arrive in a second step, after the counts. They are resolved by
            // concrete class, which is why each binding below names its own class as well as the
            // shared interface.
            boosters->Construct({c.ResolveShared<meta::ShildBooster>(), c.ResolveShared<meta::PowerBooster>(),
                                 c.ResolveShared<meta::SecretEnterBooster>(),
                                 c.ResolveShared<meta::FreezeBooster>(),
                                 c.ResolveShared<meta::CoinsBooster>()});
            return boosters;
        })
        .NonLazy();
    container.Bind<meta::BoostersShop>()
        .FromFactory([](Container& c) {
            return std::make_shared<meta::BoostersShop>(c.ResolveShared<meta::BoostersPricing>(),
                                                        c.ResolveShared<meta::BoostersController>(),
                                                        c.ResolveShared<meta::ResourcesController>());
        })
        .NonLazy();
    container.Bind<meta::ShildBooster, meta::IBooster>().NonLazy();
    container.Bind<meta::PowerBooster, meta::IBooster>().NonLazy();
    container.Bind<meta::SecretEnterBooster, meta::IBooster>().NonLazy();
    container.Bind<meta::FreezeBooster, meta::IBooster>().NonLazy();
    // Unlike the other four, this booster takes the resources configuration in its constructor,
    // hence the explicit factory.
    container.Bind<meta::CoinsBooster, meta::IBooster>()
        .FromFactory([](Container& c) {
            return std::make_shared<meta::CoinsBooster>(c.ResolveShared<meta::ResourcesConfig>());
        })
        .NonLazy();
}

void GameInstaller::Inject(engine::Component& component) {
    engine::di::SceneContext* context = engine::di::SceneContext::For(*this);
    // A cross-cast: Component itself need not be injectable, so the interface is looked for at run
    // time. A component without it, or an installer with no scene context, is left untouched and
    // nothing is reported.
    auto* injectable = dynamic_cast<engine::di::IInjectable*>(&component);
    if (context && injectable) context->GetContainer().Inject(*injectable);
}

}  // namespace game::play
