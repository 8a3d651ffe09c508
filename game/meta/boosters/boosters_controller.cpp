// The booster registry of the game scene.
#include "game/meta/boosters/boosters_controller.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/tasks/cancellation_token.h"
#include "game/data/db.h"
#include "game/meta/saved_resources.h"
#include "game/play/levels_loader.h"

namespace game::meta {

namespace {

// Keeps the boosters' counts, lock states and running uses in step. The constructor loads the
// saved counts, then Construct registers the boosters, and the per-name operations throw until
// that is done. A count change goes to the storage, then to the user record, then to the event, so
// listeners find both already updated. UseBooster spends one and starts a coroutine that later
// removes the in-use entry if its token still matches; Dispose ends what is still running.
std::vector<std::shared_ptr<ResourcePack>> Packs(const std::vector<ResourcePack>& initialData) {
    std::vector<std::shared_ptr<ResourcePack>> packs;
    for (const ResourcePack& p : initialData) packs.push_back(std::make_shared<ResourcePack>(p));
    return packs;
}

// Runs one accepted use to its end and frees the id; the controller may be gone by then.
engine::tasks::Task<void> RunToEnd(std::shared_ptr<Booster> booster, std::weak_ptr<bool> alive,
                                   std::map<std::string, uint64_t>* inUse, uint64_t token) {
    try {
        engine::tasks::Task<void> use = booster->Use();
        co_await use;
    } catch (const engine::tasks::OperationCanceled&) {
        // The booster went away with its effect.
    } catch (const std::exception& e) {
        // A failed use is only logged, so the code below still frees the id. Otherwise the booster
        // would keep answering BlockedByOther until Dispose.
        engine::Debug::LogErrorFormat("Booster '{}': its use failed: {}", booster->ID(), e.what());
    }
    // The map belongs to the controller, so the pointer may be followed only while the
    // controller's _alive flag exists.
    if (alive.expired()) co_return;
    auto it = inUse->find(booster->ID());
    // If Dispose cuts off use 1 and use 2 of the same booster starts before the first coroutine
    // ends, the entry holds 2, and the end of use 1 leaves it in place.
    if (it != inUse->end() && it->second == token) inUse->erase(it);
}

}  // namespace

BoostersController::BoostersController(const std::vector<ResourcePack>& initialData)
    : _storage(Packs(initialData)) {
    for (const ResourcePack& p : initialData) _idsMap.emplace(p.Resource().ID(), p.Resource());
}

BoostersController::~BoostersController() {
    Dispose();
}

std::vector<ResourcePack> BoostersController::SavedCounts(data::User& user) {
    std::vector<ResourcePack> packs;
    // A negative saved count is read as 0, because the constructor refuses negative counts.
    for (auto [id, count] : user.Resources().Content())
        if (IsBoosterID(id)) packs.emplace_back(ResourceTemplate(id), count < 0 ? 0 : count);
    return packs;
}

const std::map<std::string, int>& BoostersController::Locks() {
    static const std::map<std::string, int> locks = {
        {"Shild", 2}, {"Power", 4}, {"Secret", 7}, {"Freeze", 12}, {"Coins", 16}};
    return locks;
}

bool BoostersController::IsBoosterID(const std::string& resourceID) {
    return BoosterIDs::IsBoosterID(resourceID);
}

int BoostersController::GetUnlokcLevel(const std::string& boosterID) {
    auto it = Locks().find(boosterID);
    if (it == Locks().end()) throw std::out_of_range(fmt::format("'{}' is no booster", boosterID));
    return it->second;
}

// Boosters are appended one by one, so when a later one is refused the earlier ones stay
// registered.
void BoostersController::Construct(const std::vector<std::shared_ptr<IBooster>>& boosters) {
    for (const auto& b : boosters) {
        auto booster = std::dynamic_pointer_cast<Booster>(b);
        if (!booster) throw std::invalid_argument("BoostersController: a booster must derive from Booster");
        for (const auto& known : _boosters)
            if (known->ID() == booster->ID())
                throw std::invalid_argument(
                    fmt::format("BoostersController: '{}' is given twice", booster->ID()));
        _boosters.push_back(booster);
        // emplace keeps an entry the constructor made from a saved count and adds one only for a
        // booster that had none.
        _idsMap.emplace(booster->ID(), ResourceTemplate(booster->ID()));
    }
}

// The reference points into _boosters and holds only until another booster is registered.
const std::shared_ptr<Booster>& BoostersController::Get(const std::string& boosterID) const {
    for (const auto& b : _boosters)
        if (b->ID() == boosterID) return b;
    throw std::out_of_range(fmt::format("No booster '{}' is registered", boosterID));
}

const ResourceTemplate& BoostersController::KindOf(const std::string& boosterID) {
    return _idsMap.try_emplace(boosterID, ResourceTemplate(boosterID)).first->second;
}

std::vector<BoosterStorageInfo> BoostersController::Content() const {
    std::vector<BoosterStorageInfo> content;
    for (const auto& b : _boosters) content.push_back({b, GetCount(b->ID())});
    return content;
}

void BoostersController::OnLevelLoaded(const data::Level& level, level::LevelBehaviour&) {
    const int number = level.Index() + 1;
    for (const auto& b : _boosters) {
        // "Power" unlocks at level 4: at index 2 the number is 3, so with none owned it is locked,
        // while a single owned one keeps it unlocked. The lock is set before the availability
        // check so that a check reading it sees the new state.
        b->SetLockState(GetCount(b->ID()) <= 0 && number < GetUnlokcLevel(b->ID()));
        b->CheckAvailability();
    }
}

std::shared_ptr<IReadOnlyBooster> BoostersController::HasNewBooster() const {
    std::shared_ptr<data::Level> current = play::LevelsLoader::CurrentLevel();
    std::shared_ptr<data::User> user = data::Db::Instance().User();
    if (!current) return nullptr;
    const int number = current->Index() + 1;
    for (const auto& b : _boosters) {
        bool shown = false;
        if (user) user->UnlockedBoosters().TryGetValue(b->ID(), shown);
        // The level must be equal, not merely reached: on level 7 only "Secret" can be returned,
        // and a booster whose level has passed is no longer offered here. Without a user record,
        // shown stays false and the booster counts as new.
        if (GetUnlokcLevel(b->ID()) == number && !shown) return b;
    }
    return nullptr;
}

int BoostersController::GetCount(const std::string& boosterID) const {
    // Called for its exception: an unregistered name throws here instead of reading as 0.
    Get(boosterID);
    auto it = _idsMap.find(boosterID);
    return it == _idsMap.end() ? 0 : _storage.GetValue(it->second);
}

void BoostersController::AddBooster(const std::string& boosterID, int value) {
    if (value <= 0) throw std::out_of_range("value");
    ChangeBoosterCount(boosterID, foundation::ValueChange(boosterID, static_cast<float>(value)));
}

void BoostersController::RemoveBooster(const std::string& boosterID, int value) {
    if (value <= 0) throw std::out_of_range("value");
    const auto& booster = Get(boosterID);
    // Goes straight to Apply, since a loss has no lock to lift.
    Apply(booster, foundation::ValueChange(boosterID, -static_cast<float>(value)));
}

void BoostersController::ChangeBoosterCount(const std::string& boosterID,
                                            const foundation::ValueChange& delta) {
    const auto& booster = Get(boosterID);
    // Only a gain touches the lock; a zero or negative change leaves it as it was.
    if (delta.Value() > 0) {
        if (booster->IsLocked().Value()) booster->SetLockState(false);
        booster->CheckAvailability();
    }
    Apply(booster, delta);
}

void BoostersController::Apply(const std::shared_ptr<Booster>& booster,
                               const foundation::ValueChange& delta) {
    // When the storage refuses the change it throws here, before anything is saved or announced.
    _storage.Change(KindOf(booster->ID()), delta);
    FireBoosterCountChanged(booster, delta);
}

void BoostersController::FireBoosterCountChanged(const std::shared_ptr<Booster>& booster,
                                                 const foundation::ValueChange& delta) {
    const int count = GetCount(booster->ID());
    // The saved entry moves by the same delta, so a count another scene saved meanwhile is kept.
    if (std::shared_ptr<data::User> user = data::Db::Instance().User())
        SavedResources::Add(*user, booster->ID(), delta.Value());
    BoosterCountChanged.Invoke(BoosterCountChangeData{booster, count, delta});
}

BoosterUseResult BoostersController::UseBooster(const std::string& boosterID) {
    // A copy of the pointer, not a reference, so the booster stays alive while the listeners below
    // run.
    const std::shared_ptr<Booster> booster = Get(boosterID);
    if (!booster->IsAvailable().Value() || IsInUse(boosterID)) return BoosterUseResult::BlockedByOther;
    // A use that could do nothing would spend a booster for nothing.
    if (!booster->CanBeUsed()) {
        booster->CheckAvailability();
        return BoosterUseResult::BlockedByOther;
    }
    const uint64_t token = ++_uses;
    // The id is marked before the count changes, because that change raises an event: a listener
    // asking for the same booster again is then answered BlockedByOther. If none is left, the mark
    // is taken back.
    _boostersInUse[boosterID] = token;
    if (!_storage.TryChange(KindOf(boosterID), foundation::ValueChange(boosterID, -1.0f))) {
        _boostersInUse.erase(boosterID);
        return BoosterUseResult::Absent;
    }
    FireBoosterCountChanged(booster, foundation::ValueChange(boosterID, -1.0f));
    RunToEnd(booster, _alive, &_boostersInUse, token).Forget();
    BoosterUsed.Invoke(booster);
    return BoosterUseResult::Used;
}

void BoostersController::Dispose() {
    // The entries are moved to a local map first, so the ids are already free while the boosters
    // are disposed, and a use that ends during the loop cannot disturb the iteration. A moved-from
    // map has no guaranteed content, hence the clear. A second call, such as the destructor's,
    // finds nothing to end.
    auto running = std::move(_boostersInUse);
    _boostersInUse.clear();
    for (const auto& [id, token] : running)
        for (const auto& b : _boosters)
            if (b->ID() == id) b->Dispose();
}

}  // namespace game::meta
