// The main menu's flow.
#include "game/play/main_menu_controller.h"

#include "engine/core/log.h"
#include "engine/rx/message_broker.h"
#include "engine/tasks/waits.h"
#include "game/data/content_extensions.h"
#include "game/data/db.h"
#include "game/data/load_level.h"
#include "game/foundation/executable.h"
#include "game/meta/resources_controller.h"
#include "game/meta/resources_rewards_context.h"
#include "game/meta/resources_view_data_config.h"
#include "game/meta/shop/shop.h"
#include "game/play/game_music.h"
#include "game/play/game_scene.h"
#include "game/play/levels_loader.h"
#include "game/play/loading_service.h"
#include "game/play/resource_change_report.h"
#include "game/services/review_service.h"

namespace game::play {

using engine::Debug;

// Drives the menu scene from injection to the start of play. Inject builds the rewards context
// that ProcessReward and AddResourceToUser forward to, so it has to run before them. Start
// launches Open, which preloads the level, waits for the loading process and schedules the review
// request. PlayCurrentLevel saves, changes scene and then publishes the level to load. The
// last-played note lives in an engine service, so it outlasts the controller.
std::optional<LastPlayedLevelData> MainMenuController::LastPlayedLevel() {
    return engine::Engine::Current().Service<State>().lastPlayedLevel;
}

void MainMenuController::SetLastPlayedLevel(std::optional<LastPlayedLevelData> data) {
    engine::Engine::Current().Service<State>().lastPlayedLevel = data;
}

std::shared_ptr<data::Level> MainMenuController::GetCurrentLevel() {
    data::Db& db = data::Db::Instance();
    std::shared_ptr<data::User> user = db.User();
    // With no user the lookup uses index 0.
    return data::ContentExtensions::GetLevel(&db.Content(), user ? user->CurrentLevel() : 0);
}

void MainMenuController::Inject(engine::di::Injector& in) {
    if (_rewards) return;  // wired once
    in(_resources);
    in(_resourcesViewData);
    // No booster registry in the menu: booster prizes go to their saved counts, added to what is saved.
    _rewards = std::make_shared<meta::ResourcesRewardsContext>(_resources, _resourcesViewData);
    // The owner is set before the shop receives the context, so nobody reaches it through the shop
    // without one.
    _rewards->SetOwner(engine::Ref<meta::IRewardsContext>(this));
    if (meta::Shop* shop = meta::Shop::Instance()) shop->SetGlobalContext(_rewards);
    // The balance writes itself through to the saved record (old value plus the change); here only the
    // report, so no stale copy of a count is ever written back.
    AddTo(ReportResourceChanges(_resources));
}

void MainMenuController::Start() {
    Open().Forget();
}

engine::tasks::Task<void> MainMenuController::Open() {
    LevelsLoader::PreLoadLevel(GetCurrentLevel());
    // The menu may be gone by the time the wait ends; the Ref then tests false and the coroutine
    // leaves before it touches a member.
    engine::Ref<MainMenuController> self(this);
    auto loading = LoadingService::GetTask();
    co_await loading;
    if (!self) co_return;
    if (GameMusic* music = GameMusic::Instance()) music->OnMainMenuOpened();
    // The pending delay is handed to AddTo with the controller's other disposables.
    // ShowReviewIfNeed is static, so once it has started it needs no live controller.
    AddTo(foundation::Executable::Delay(kReviewDelay, [] { ShowReviewIfNeed().Forget(); }));
}

engine::tasks::Task<void> MainMenuController::ShowReviewIfNeed() {
    std::shared_ptr<data::User> user = data::Db::Instance().User();
    // A MaxLevel of 2 is the first that qualifies, and the saved HasReview flag stops a second
    // request.
    if (!user || user->MaxLevel() <= 1 || user->HasReview()) co_return;
    Debug::Log("[REVIEW]: Need to show review popup!");
    std::shared_ptr<services::IReviewService> review = services::ReviewService::Current();
    auto request = review->RequestReviewFlow();
    const services::ReviewFlowResult flow = co_await request;
    // A failure here or in the launch below returns before the flag is set, so a later menu visit
    // can ask again.
    if (!flow.ok) {
        Debug::LogError("[REVIEW]:" + flow.text);
        co_return;
    }
    Debug::Log("[REVIEW]:" + flow.text);
    auto launch = review->LaunchReviewFlow();
    const services::ReviewFlowResult result = co_await launch;
    if (!result.ok) {
        Debug::LogError("[REVIEW]:" + result.text);
        co_return;
    }
    Debug::Log("[REVIEW]:" + result.text);
    // Fetches the user again rather than relying on the pointer taken before the two awaits.
    if (std::shared_ptr<data::User> now = data::Db::Instance().User()) now->SetHasReview(true);
}

engine::tasks::Task<void> MainMenuController::PlayCurrentLevel() {
    SetLastPlayedLevel(std::nullopt);
    auto save = data::Db::Instance().Save();
    co_await save;
    // This controller goes with the menu scene: only statics from here on.
    std::shared_ptr<engine::AsyncOperation> loading =
        engine::Engine::Current().Scenes().LoadScene(kGameSceneName);
    auto loaded = engine::tasks::ToTask(loading);
    co_await loaded;
    // Published only after the scene has loaded, so that a listener living in that scene is there
    // to receive it.
    engine::rx::MessageBroker::Default().Publish(data::LoadLevel(GetCurrentLevel()));
}

void MainMenuController::SetCurrentLevelIndex(int selectedIndex) {
    // Without a user the choice is dropped silently.
    if (std::shared_ptr<data::User> user = data::Db::Instance().User()) user->SetCurrentLevel(selectedIndex);
}

meta::RewardGainResultPtr MainMenuController::ProcessReward(meta::IReward& reward) {
    return _rewards->ProcessReward(reward);
}

meta::RewardGainResultPtr MainMenuController::ProcessReward(meta::IReward& reward, int count) {
    return _rewards->ProcessReward(reward, count);
}

void MainMenuController::AddResourceToUser(const meta::IReadOnlyResourcePack& pack) {
    _rewards->AddResourceToUser(pack);
}

std::shared_ptr<meta::IRewardsContext> MainMenuController::RewardsContext() const {
    return _rewards;
}

void MainMenuController::AddResourceToUser(const meta::ResourceTemplate& resource, int amount) {
    _rewards->AddResourceToUser(resource, amount);
}

}  // namespace game::play
