// Start-up loading, session counting and saving of the player data.
#include "game/data/db.h"

#include <limits>

#include "engine/core/log.h"
#include "game/data/data_service_factory.h"
#include "game/data/loacal_data_storage.h"

namespace game::data {

namespace {
std::unique_ptr<Db>& InstanceSlot() {
    static std::unique_ptr<Db> instance;
    return instance;
}
}  // namespace

Db& Db::Instance() {
    auto& slot = InstanceSlot();
    if (!slot) slot = std::make_unique<Db>();
    return *slot;
}

void Db::SetInstance(std::unique_ptr<Db> db) {
    InstanceSlot() = std::move(db);
}

Db::Db() : Db(std::make_shared<LoacalDataStorage>(), DataServiceFactory::ContentService()) {}

Db::Db(std::shared_ptr<IDataStorage> storage, std::shared_ptr<IDataContentService> contentService)
    : _contentService(std::move(contentService)), _data(std::move(storage)) {}

void Db::Initialize() {
    _content.SetLevels(_contentService->Levels());

    // The load order is the save order.
    LoadRecord<data::User>();
    LoadRecord<GameSettingsSavedData>();
    LoadRecord<ShopDataStorage>();
    LoadRecord<TutorialData>();

    auto user = User();
    const int n = user->SessionNumber();
    // A count at its maximum stays there rather than overflowing.
    const int next = n == std::numeric_limits<int>::max() ? n : n + 1;
    user->SetSessionNumber(next);
    _session = data::Session(next);
}

template <class T>
void Db::LoadRecord() {
    auto defaults = std::make_shared<T>();
    auto result = _data.Load(defaults);
    if (result.Error) {
        // A storage that reports a failure still leaves the game with a record to work on.
        engine::Debug::LogErrorFormat("Loading {} failed: {}; using the defaults.", T::TypeName,
                                      ErrorText(result.Error));
        _data.Add(defaults);
    }
}

SaveDataResult Db::Save() {
    try {
        _data.SaveAll();
        return {true, nullptr};
    } catch (...) {
        auto error = std::current_exception();
        engine::Debug::LogErrorFormat("Saving the player data failed: {}", ErrorText(error));
        return {false, error};
    }
}

}  // namespace game::data
