// The game's installation into an engine, and the start of a run.
#include "game/game_setup.h"

#include "engine/assets/asset_catalogue.h"
#include "engine/core/engine.h"
#include "game/game_info.h"
#include "game/level/collectables/collectables_templates.h"
#include "game/level/enemies/enemies_templates.h"
#include "game/level/layers.h"
#include "game/level/level_types.h"
#include "game/level/moving_blocks/moving_block_templates.h"
#include "game/level/portals/portal_templates.h"
#include "game/level/ricochets/ricochet_templates.h"
#include "game/level/shooting/shooting_templates.h"
#include "game/level/spikes/spikes_templates.h"
#include "game/level/walls/wall_templates.h"
#include "game/meta/pickup_templates.h"
#include "game/meta/resources_config.h"
#include "game/play/first_scene.h"
#include "game/play/game_scene.h"
#include "game/play/hero_template.h"
#include "game/play/levels_loader.h"
#include "game/play/main_menu_scene.h"
#include "game/play/revive_config.h"
#include "game/screens/dev/cheat_menu.h"
#include "game/screens/dev/vibration_screen.h"
#include "game/screens/loading/loading_screen.h"
#include "game/screens/shop/shop_look.h"
#include "game/screens/tutorials/tutorial_looks.h"
#include "game/services/mobile_analytics_activator.h"

namespace game {

namespace {

// Every object template, one list per kind. A template's address may be registered once only.
void RegisterTemplates(engine::assets::AssetCatalogue& templates) {
    play::RegisterHeroTemplate(templates);
    level::RegisterWallTemplates(templates);  // walls, secret walls, the secret part's cover
    level::RegisterPortalTemplates(templates);
    level::RegisterRicochetTemplates(templates);
    level::RegisterMovingBlockTemplates(templates);
    level::RegisterSpikesTemplates(templates);
    level::RegisterCollectablesTemplates(templates);  // stars, berries, spheres and the finish
    level::RegisterEnemiesTemplates(templates);
    level::RegisterShootingTemplates(templates);           // the shooter wall
    meta::RegisterPickupTemplates(templates);              // coins, keys and chests
    screens::LoadingLooks::RegisterTemplates(templates);   // the loading screen and the curtain
    screens::ShopLook::RegisterTemplates(templates);       // the offers screen
    screens::TutorialLooks::RegisterTemplates(templates);  // the swipe and death tutorials
}

}  // namespace

void GameSetup::Install(engine::Engine& engine) {
    // Names and types are the process's (registering them again is harmless); the rest is the engine's.
    level::Layers::NameAll();
    level::LevelTypes::RegisterAll();
    meta::ResourcesConfig::RegisterType();
    play::ReviveConfig::RegisterType();
    RegisterTemplates(engine.Service<engine::assets::AssetCatalogue>());
    engine.Scenes().Register(play::kFirstSceneName, play::BuildFirstScene);
    engine.Scenes().Register(play::LevelsLoader::MENU_SCENE, [](engine::Scene& scene) {
        play::BuildMainMenuScene(scene);
        if constexpr (kDevelopmentBuild) screens::VibrationScreenLook::Build();
    });
    engine.Scenes().Register(play::kGameSceneName, [](engine::Scene& scene) {
        play::BuildGameScene(scene);
        // Developer tools over the game scene.
        if constexpr (kDevelopmentBuild) screens::CheatMenuLook::Build();
    });
}

void GameSetup::Start(const StartOptions& options) {
    play::GameFlowSettings& settings = play::GameFlowSettings::Current();
    settings.levelOverride = options.level > 0 ? options.level : 0;
    settings.skipFakeLoading = options.skipFakeLoading;
    settings.policy = options.policy;
    settings.screens = options.screens;
    settings.startupError.clear();
    services::MobileAnalyticsActivator::Activate();
    // Nothing is on screen yet: the first scene is built now, and its objects start with the first frame,
    // for the program and for every tool or test that starts the game the same way.
    engine::SceneManager& scenes = engine::Engine::Current().Scenes();
    scenes.LoadScene(play::kFirstSceneName);
    scenes.FinishPendingLoad();
}

const std::string& GameSetup::StartupError() {
    return play::GameFlowSettings::Current().startupError;
}

}  // namespace game
