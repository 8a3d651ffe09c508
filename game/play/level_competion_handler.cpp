// Recording a finished level.
#include "game/play/level_competion_handler.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/rx/message_broker.h"
#include "game/data/db.h"
#include "game/meta/resources_config.h"
#include "game/meta/resources_controller.h"
#include "game/play/main_menu_controller.h"

namespace game::play {

// Turns each level-end message into changes of the saved record, followed by a save. The
// constructor subscribes, and each message starts OnLevelCompleted without waiting for it. The
// record and the level storage change before the task waits, so only the write itself is still
// pending then.
LevelCompetionHandler::LevelCompetionHandler(std::shared_ptr<meta::ResourcesController> resources,
                                             std::shared_ptr<meta::ResourcesConfig> resourcesConfig)
    : _resourcesController(std::move(resources)), _resourcesConfig(std::move(resourcesConfig)) {
    if (!_resourcesController || !_resourcesConfig)
        throw std::invalid_argument("LevelCompetionHandler needs the resources controller and configuration");
    // The callback captures a bare this, so the subscription is attached to this object and ends
    // when it is disposed.
    AttachToSelf(engine::rx::MessageBroker::Default().Receive<level::LevelCompletedData>().Subscribe(
        [this](const level::LevelCompletedData& data) { OnLevelCompleted(data).Forget(); }));
}

engine::tasks::Task<void> LevelCompetionHandler::OnLevelCompleted(level::LevelCompletedData data) {
    data::Db& db = data::Db::Instance();
    std::shared_ptr<data::User> user = db.User();
    if (!user || !data.Level) {
        engine::Debug::LogError("LevelCompetionHandler: no saved record or no level; the result is not kept");
        co_return;
    }
    const int index = data.Level->Index();
    user->OnLevelCompleted(index, data.Success, data.StartCount());
    if (data.Success) {
        user->SetCurrentLevel(user->CurrentLevel() + 1);
        // With current and maximum level both 4, a win makes both 5 and leaves the note. Replaying
        // from level 2 with a maximum of 5 only moves the current level to 3.
        if (user->MaxLevel() < user->CurrentLevel()) {
            user->SetMaxLevel(user->CurrentLevel());
            // Read before the flush below, which moves the haul out of the level storage.
            const int coins =
                _resourcesController->LevelStorage().GetValue(_resourcesConfig->GetCoinsResource());
            MainMenuController::SetLastPlayedLevel(LastPlayedLevelData{true, index, coins});
        }
        _resourcesController->FlushLevelStorageToGlobal();
    } else {
        _resourcesController->ClearLevelStorage();
    }
    // The balance is in the saved record already: every change of it is written through as it happens.
    auto save = db.Save();
    co_await save;
}

}  // namespace game::play
