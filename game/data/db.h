// The process-wide data facade: the four player records, the level catalogue and the current session.
#pragma once

#include <memory>

#include "engine/tasks/task.h"
#include "game/data/content.h"
#include "game/data/data_storage.h"
#include "game/data/game_data.h"
#include "game/data/game_settings_saved_data.h"
#include "game/data/i_data_content_service.h"
#include "game/data/session.h"
#include "game/data/shop_data_storage.h"
#include "game/data/tutorial_data.h"
#include "game/data/user.h"

namespace game::data {

class Db {
public:
    // The instance; the first read makes one over the local file storage and the shared content service.
    static Db& Instance();
    // Replaces the instance (a test's own storage, or a fresh one); null makes the next Instance() anew.
    static void SetInstance(std::unique_ptr<Db> db);

    Db();
    Db(std::shared_ptr<IDataStorage> storage, std::shared_ptr<IDataContentService> contentService);

    // The cached records; null before Initialize has loaded them.
    std::shared_ptr<data::User> User() const { return _data.Get<data::User>(); }
    std::shared_ptr<TutorialData> Tutorial() const { return _data.Get<TutorialData>(); }
    std::shared_ptr<IShopDataStorage> ShopData() const { return _data.Get<ShopDataStorage>(); }
    std::shared_ptr<GameSettingsSavedData> GameSettings() const { return _data.Get<GameSettingsSavedData>(); }
    data::Content& Content() { return _content; }
    const data::Session& Session() const { return _session; }
    data::Session& Session() { return _session; }

    // Awaits the catalogue, then loads the four records together (defaults for missing or bad files) and
    // counts this start. Fails when the catalogue cannot be loaded (no record is loaded then) or when run
    // a second time (records and session stay as they were). Canceled when the facade goes meanwhile.
    engine::tasks::Task<void> Initialize();

    // Writes every changed record; the task has ended when the call returns. It never fails: the first
    // failure after a success (or after the start) is logged here, whether or not anyone awaits the result,
    // later ones only when a save has worked in between; the unwritten records stay dirty for the next save.
    engine::tasks::Task<SaveDataResult> Save();

private:
    engine::tasks::Task<void> LoadAllData();
    template <class T>
    engine::tasks::Task<void> LoadRecord();
    SaveDataResult SaveAll();

    std::shared_ptr<IDataContentService> _contentService;
    GameData _data;
    data::Content _content;
    data::Session _session{1};
    bool _saveFailing = false;  // the last save failed, and said so
    // Expires with the facade: an Initialize still waiting for the catalogue then touches nothing.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace game::data
