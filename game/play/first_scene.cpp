// The first scene's objects.
#include "game/play/first_scene.h"

#include <cstdlib>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/text_renderer.h"
#include "game/game_audio.h"
#include "game/meta/meta_configs.h"
#include "game/meta/resources_config.h"
#include "game/meta/shop/shop.h"
#include "game/play/loading_service.h"
#include "game/play/root_behaviour.h"
#include "game/services/ads_initializer.h"
#include "game/services/app_services_initializer.h"
#include "game/services/application_analytics_bridge.h"
#include "game/services/application_lifetime_ads.h"
#include "game/services/game_stats_initializer.h"
#include "game/services/mediation_ads_controller.h"

namespace game::play {

namespace {

// Builds the start-up scene in code: a camera, two text labels, one object for each service, and
// at the end the root that ties them together. Pointers to the components the root needs are kept
// as they are created and handed over in its definition. The ad mediation is set up on the way,
// when the environment holds a key for it. The analytics bridge receives a separately loaded
// configuration, which may be null.
engine::GameObject* Object(const char* name) {
    return engine::GameObject::Create(name);
}

// Returns the renderer rather than its object, so the caller can set the text at once or keep the
// pointer, as is done for the status label.
engine::render::TextRenderer* Label(const char* name, engine::Vector3 at, float size, bool bold) {
    engine::GameObject* go = Object(name);
    go->GetTransform().SetPosition(at);
    auto* text = go->AddComponent<engine::render::TextRenderer>();
    text->SetFontSize(size);
    text->SetBold(bold);
    return text;
}

// The coins resource of the shipped configuration, for the analytics' coin count; none when it is bad
// (the start-up then reports the file).
std::shared_ptr<meta::ResourcesConfig> CoinsConfig() {
    // Registration comes before the load. A standard exception from either step ends here as a
    // null result, so a bad file does not stop the rest of the scene from being built.
    try {
        meta::MetaConfigs::RegisterTypes();
        return meta::MetaConfigs::Load<meta::ResourcesConfig>(
            engine::Engine::Current().Service<engine::assets::AssetCatalogue>(), meta::ResourcesConfig::PATH);
    } catch (const std::exception&) {
        return nullptr;
    }
}

}  // namespace

void BuildFirstScene(engine::Scene&) {
    engine::GameObject* camGo = Object("Main Camera");
    camGo->SetTag("MainCamera");
    // The labels lie at z = 0, so the camera stands ten units away from them along z.
    camGo->GetTransform().SetPosition({0, 0, -10});
    auto* cam = camGo->AddComponent<engine::render::Camera>();
    cam->SetBackgroundColor({0.09f, 0.11f, 0.17f, 1});
    Label("Title", {0, 2.5f, 0}, 0.8f, true)->SetText("slidemaze");
    engine::render::TextRenderer* status = Label("Status", {0, 0, 0}, 0.3f, false);
    status->SetText("loading");

    Object("LoadingService")->AddComponent<LoadingService>();
    auto* shop = Object("Shop")->AddComponent<meta::Shop>();
    auto* lifetimeAds = Object("ApplicationLifetimeAds")->AddComponent<services::ApplicationLifetimeAds>();
    Object("AdsInitializer")->AddComponent<services::AdsInitializer>();
    auto* appServices = Object("AppServicesInitializer")->AddComponent<services::AppServicesInitializer>();
    auto* mediation = Object("MediationAdsController")->AddComponent<services::MediationAdsController>();
    Object("GameStatsInitializer")->AddComponent<services::GameStatsInitializer>();
    Object("ApplicationAnalyticsBridge")
        ->AddComponent<services::ApplicationAnalyticsBridge>()
        ->SetResourcesConfig(CoinsConfig());

    // The mediation key is a setting, never part of the game; without one the simulated ads serve.
    if (const char* key = std::getenv(kMediationAppKeySetting); key && *key) {
        // The key is handed over before Initialize is called. A variable that is set but empty
        // takes the other branch, just like a missing one.
        mediation->SetAppKey(key);
        mediation->Initialize();
    } else {
        engine::Debug::LogFormat("[ADS]: {} is not set: the simulated ads serve", kMediationAppKeySetting);
    }

    auto* root = Object("Root")->AddComponent<RootBehaviour>();
    // The definition takes pointers to components made above, so this step has to stay after them.
    root->SetDef({.audioMixer = GameAudio::Current().Mixer(),
                  .shop = shop,
                  .lifetimeAds = lifetimeAds,
                  .appServicesInitializer = appServices,
                  .mediationAdsController = mediation,
                  .status = status});
}

}  // namespace game::play
