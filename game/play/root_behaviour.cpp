// The start-up sequence.
#include "game/play/root_behaviour.h"

#include <filesystem>

#include "engine/assets/asset_catalogue.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/rx/frame_streams.h"
#include "engine/tasks/waits.h"
#include "game/data/db.h"
#include "game/data/game_settings.h"
#include "game/foundation/executable.h"
#include "game/meta/meta_configs.h"
#include "game/meta/player_resources_wallet.h"
#include "game/meta/shop/shop.h"
#include "game/play/fake_progress.h"
#include "game/play/game_flow_settings.h"
#include "game/play/game_scene.h"
#include "game/play/levels_loader.h"
#include "game/play/loading_service.h"
#include "game/play/revive_config.h"
#include "game/services/ads.h"
#include "game/services/analytics.h"
#include "game/services/app_services_initializer.h"
#include "game/services/application_lifetime_ads.h"
#include "game/services/dummy_ads_provider.h"
#include "game/services/mediation_ads_controller.h"
#include "game/services/remote_config_service.h"

namespace game::play {

using engine::Debug;

namespace {

// One second of game time after the first scene is left: how long the game took to be ready.
void ReportGameLoaded() {
    // GameTime is read when the delay ends, so the reported figure includes the delay.
    foundation::Executable::Delay(RootBehaviour::kGameLoadedReportDelay, [] {
        services::Analytics::Performance::LogGameLoaded(services::Analytics::GameTime());
    });
}

// Every frame while the scene load runs, its progress; completes once it is done.
engine::rx::Observable<float> SceneLoadProgress(std::shared_ptr<engine::AsyncOperation> operation) {
    return engine::rx::Observable<float>([operation](const engine::rx::ObserverPtr<float>& observer) {
        // The callback has to dispose its own subscription, which exists only once Subscribe has
        // returned; this shared cell hands it over.
        auto frames = std::make_shared<engine::rx::DisposablePtr>();
        *frames = engine::rx::EveryUpdate().Subscribe([operation, observer, frames](const int64_t&) {
            if (!operation->IsDone()) {
                observer->OnNext(operation->Progress());
                return;
            }
            // Stopped before completion is announced, so no further frame reaches the observer.
            // Done does not mean successful: Run checks that on the operation itself.
            if (*frames) (*frames)->Dispose();
            observer->OnCompleted();
        });
        return *frames;
    });
}

// A failure to read the game's data, with the folder it was read from.
std::string InAssetsFolder(const std::string& message) {
    const std::string root = engine::Engine::Current().Service<engine::assets::AssetCatalogue>().Root();
    // This overload returns false for a folder that cannot be read and does not throw, which
    // matters while another failure is being reported.
    std::error_code error;
    if (!std::filesystem::is_directory(root, error))
        return message + " (the assets folder " + root + " cannot be read)";
    return message + " (assets folder " + root + ")";
}

// Breaks a message into lines of at most `width` characters at spaces (the screen does not wrap text).
std::string Wrap(const std::string& text, std::size_t width) {
    // With a width of 4, "a bb ccc" gives "a bb" and "ccc": the first two words take 1 + 1 + 2 = 4
    // characters, and the third would make 8.
    std::string out, line;
    std::size_t start = 0;
    // The last word sets start to one past the size, which ends the loop. An empty text still
    // makes one pass and comes back empty.
    while (start <= text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        // A break needs a line that already holds something, so a word longer than the width gets
        // a line of its own, uncut.
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            out += line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        start = end + 1;
    }
    return out + line;
}

}  // namespace

void RootBehaviour::CreateLevelsController() {
    engine::GameObject::Create("LevelsController")->AddComponent<LevelsLoader>();
}

void RootBehaviour::Start() {
    Debug::Log("[LOADING]: Preload objects for levels by label");
    engine::Engine::Current().Service<engine::assets::AssetCatalogue>().LoadTemplatesByLabel(
        kLevelObjectsLabel);
    engine::Application::SetTargetFrameRate(kTargetFrameRate);
    services::Ads::SetCurrent(std::make_shared<services::DummyAdsProvider>());

    // The handlers below capture this reference and not the behaviour, because they can run after
    // the behaviour has gone with the first scene.
    engine::Ref<services::MediationAdsController> mediation = _def.mediationAdsController;
    if (services::AppServicesInitializer* appServices = _def.appServicesInitializer.Get()) {
        // The platform's answer comes from a worker thread; the initializer hands it to the main thread.
        appServices->InitializationSucceeded().Add(
            [mediation](std::shared_ptr<services::IRemoteConfigApp> app) {
                // Subscribed before Create, so an update raised during the creation is not missed.
                services::RemoteConfigService::Updated().Add([mediation] {
                    const float enable = services::RemoteConfigService::Instance()->GetConfigValue(
                        services::RemoteConfigService::EnableAds);
                    // Any value above 0 switches the mediation on; 0 or less switches it off.
                    if (services::MediationAdsController* m = mediation.Get()) m->SetActive(enable > 0);
                });
                services::RemoteConfigService::Create(std::move(app));
            });
    }
    // Start cannot wait for the sequence, so nobody receives its result; Run reports failures of
    // the data and the scenes through Fail and FailStart.
    Run().Forget();
}

void RootBehaviour::Fail(const std::string& message) {
    FailStart(message, _def.status.Get());
}

// Needs no behaviour, so it can also report a scene that failed after the first one has gone; the
// status is null then, and the message goes to the settings and the log.
void RootBehaviour::FailStart(const std::string& message, engine::render::TextRenderer* status) {
    GameFlowSettings::Current().startupError = message;
    Debug::LogError("slidemaze cannot start: " + message);
    if (status) status->SetText("slidemaze cannot start\n\n" + Wrap(message, 36));
    // Nobody can read the screen of a headless run: it ends, and the program says why.
    if (engine::Application::IsHeadless()) engine::Application::Quit();
}

engine::tasks::Task<void> RootBehaviour::Run() {
    // The object can be destroyed while the coroutine waits, so this reference is tested after the
    // wait before any member is used.
    engine::Ref<RootBehaviour> self(this);
    data::Db& db = data::Db::Instance();
    try {
        auto initialize = db.Initialize();
        co_await initialize;
    } catch (const std::exception& e) {
        // Without the object there is no status text to write to, and the sequence just ends.
        if (self) self->Fail(InAssetsFolder(e.what()));
        co_return;
    }
    if (!self) co_return;
    // The user, the settings and the session are read only after Initialize has finished. The user
    // is kept in a local, as it is needed after the scene loads.
    std::shared_ptr<data::User> user = db.User();
    data::GameSettings::Initialize(db.GameSettings(), _def.audioMixer);
    services::Analytics::Game::SetSessionNumber(db.Session().Number());
    if (_def.lifetimeAds) services::ApplicationLifetimeAds::SetActive(true);

    std::shared_ptr<meta::ShopCatalogue> catalogue;
    // Read even when there is no shop, so a broken configuration stops the start in either case.
    // Nothing has been awaited since the last test of self, so Fail can be called directly.
    try {
        catalogue =
            meta::MetaConfigs::LoadAll(engine::Engine::Current().Service<engine::assets::AssetCatalogue>())
                .shop;
    } catch (const std::exception& e) {
        Fail(InAssetsFolder(e.what()));
        co_return;
    }
    if (meta::Shop* shop = _def.shop.Get()) {
        shop->SetCatalogue(std::move(catalogue));
        shop->Initialize(std::make_shared<meta::PlayerResourcesWallet>(user), db.ShopData());
    }
    CreateLevelsController();

    GameFlowSettings& settings = GameFlowSettings::Current();
    // The override counts from 1 and the user's level from 0: an override of 3 sets level 2. At 0
    // the saved level stays.
    if (settings.levelOverride > 0) user->SetCurrentLevel(settings.levelOverride - 1);
    engine::SceneManager& scenes = engine::Engine::Current().Scenes();
    // From here this object goes with the first scene: only locals after the scene loads.
    if (settings.levelOverride == 0 && user->LevelsPlayed() > 0) {
        if (!settings.skipFakeLoading)
            LoadingService::AssingLoadingProcess(std::make_shared<FakeProgress>(kFakeLoadingDuration));
        std::shared_ptr<engine::AsyncOperation> menu = scenes.LoadScene(LevelsLoader::MENU_SCENE);
        // With no loading to show, the menu is built at once.
        if (settings.skipFakeLoading || !settings.screens) scenes.FinishPendingLoad();
        // The operation is kept in a local so that its success can be asked after the wait, which
        // ends for a failed load as well.
        auto loaded = engine::tasks::ToTask(menu);
        co_await loaded;
        if (!menu->Succeeded()) {
            // No status is passed, because the text belonged to the first scene.
            FailStart(std::string("the scene \"") + LevelsLoader::MENU_SCENE +
                          "\" could not be built (see the log)",
                      nullptr);
            co_return;
        }
        ReportGameLoaded();
        co_return;
    }
    Debug::Log("[FIRST LVL]: Start to load Game scene");
    std::shared_ptr<engine::AsyncOperation> loading = scenes.LoadScene(kGameSceneName);
    // Without the loading screen (no screens) nobody sees the load's progress: the scene is built at once.
    if (!settings.screens) scenes.FinishPendingLoad();
    Debug::Log("[FIRST LVL]: Assign loading process to screen");
    LoadingService::AssingLoadingProcess(SceneLoadProgress(loading));
    Debug::Log("[FIRST LVL]: Waiting to load Game scene");
    auto loaded = engine::tasks::ToTask(loading);
    co_await loaded;
    // Tested before the level is loaded, since a level needs the game scene to be there.
    if (!loading->Succeeded()) {
        FailStart(std::string("the scene \"") + kGameSceneName + "\" could not be built (see the log)",
                  nullptr);
        co_return;
    }
    Debug::Log("[FIRST LVL]: Game scene is loaded");
    // Uses the level held by the user, so an override set above takes effect here.
    LevelsLoader::Load(user->CurrentLevel());
    ReportGameLoaded();
}

}  // namespace game::play
