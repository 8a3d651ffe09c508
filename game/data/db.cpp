// Start-up loading, session counting and saving of the player data.
#include "game/data/db.h"

#include <limits>

#include "engine/core/log.h"
#include "engine/tasks/when_all.h"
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

engine::tasks::Task<void> Db::Initialize() {
    std::weak_ptr<bool> alive = _alive;
    auto levels = co_await _contentService->Levels();
    if (alive.expired()) throw engine::tasks::OperationCanceled();
    _content.SetLevels(std::move(levels));

    co_await LoadAllData();

    auto user = User();
    const int n = user->SessionNumber();
    // A count at its maximum stays there rather than overflowing.
    const int next = n == std::numeric_limits<int>::max() ? n : n + 1;
    user->SetSessionNumber(next);
    _session = data::Session(next);
}

engine::tasks::Task<void> Db::LoadAllData() {
    // Started in this order without waiting between them; each local load ends at once, so the records
    // are cached, and later saved, in this order.
    std::vector<engine::tasks::Task<void>> loads;
    loads.push_back(LoadRecord<data::User>());
    loads.push_back(LoadRecord<GameSettingsSavedData>());
    loads.push_back(LoadRecord<ShopDataStorage>());
    loads.push_back(LoadRecord<TutorialData>());
    co_await engine::tasks::WhenAll(std::move(loads));
}

template <class T>
engine::tasks::Task<void> Db::LoadRecord() {
    auto defaults = std::make_shared<T>();
    auto result = _data.Load(defaults);
    if (result.Error) {
        // A storage that reports a failure still leaves the game with a record to work on.
        engine::Debug::LogErrorFormat("Loading {} failed: {}; using the defaults.", T::TypeName,
                                      ErrorText(result.Error));
        _data.Add(defaults);
    }
    co_return;
}

engine::tasks::Task<SaveDataResult> Db::Save() {
    return engine::tasks::FromResult(SaveAll());
}

SaveDataResult Db::SaveAll() {
    try {
        _data.SaveAll();
        if (_saveFailing) engine::Debug::Log("The player data is saved again.");
        _saveFailing = false;
        return {true, nullptr};
    } catch (...) {
        auto error = std::current_exception();
        // Once per spell of failures (a read-only or full disk fails every save alike), not at every try.
        if (!_saveFailing)
            engine::Debug::LogErrorFormat(
                "Saving the player data failed: {}. The game goes on and keeps every change in memory; later "
                "saves try again, and a change made in this run is lost only if the game ends before one "
                "works.",
                ErrorText(error));
        _saveFailing = true;
        return {false, error};
    }
}

}  // namespace game::data
