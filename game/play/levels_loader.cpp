// The level loader.
#include "game/play/levels_loader.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/di/scene_context.h"
#include "engine/rx/message_broker.h"
#include "game/data/content_extensions.h"
#include "game/data/db.h"
#include "game/data/load_level.h"
#include "game/foundation/path.h"
#include "game/level/level_build.h"
#include "game/level/level_format_error.h"
#include "game/services/analytics.h"

namespace game::play {

namespace {

// Loads a level's file through a cache and replaces the level on screen with it. The Load methods
// and the LoadLevel message all end in GetLoadedLevel, which fetches, parses, swaps the level
// object and then builds grid, content and settings in awaited steps. Another load can start
// during any wait, so an older one checks a shared counter, and later the current controller, and
// gives up with an empty reference once it is overtaken. PreLoadLevel only fills the cache.
engine::tasks::Task<void> Run(std::shared_ptr<data::Level> level) {
    auto load = LevelsLoader::GetLoadedLevel(std::move(level));
    co_await load;
}

std::string AssetName(const std::string& path) {
    // Without a slash, rfind gives npos, and npos + 1 wraps to 0, so the whole string is returned.
    return path.substr(path.rfind('/') + 1);
}

}  // namespace

void LevelsLoader::Awake() {
    // Keeps this object, and the subscription it holds, alive across scene changes.
    engine::Engine::Current().Scenes().DontDestroyOnLoad(GetGameObject());
    _subscriptions.Add(engine::rx::MessageBroker::Default().Receive<data::LoadLevel>().Subscribe(
        [](const data::LoadLevel& m) { LoadLevel(m.Level); }));
}

void LevelsLoader::OnDestroy() {
    _subscriptions.Dispose();
}

void LevelsLoader::Load(int index) {
    // Should the lookup yield null, GetLoadedLevel falls back to the current level.
    LoadLevel(data::ContentExtensions::GetLevel(&data::Db::Instance().Content(), index));
}

void LevelsLoader::LoadNext() {
    // With no level yet the search starts at -1, just before the first index.
    const int index = S().currentLevel ? S().currentLevel->Index() : -1;
    LoadLevel(data::ContentExtensions::GetNextLevel(&data::Db::Instance().Content(), index));
}

void LevelsLoader::LoadPrevious() {
    const int index = S().currentLevel ? S().currentLevel->Index() : 0;
    LoadLevel(data::ContentExtensions::GetPreviousLevel(&data::Db::Instance().Content(), index));
}

void LevelsLoader::ReloadCurrent() {
    // The parsed asset is normally still cached, so a restart rebuilds the objects without reading
    // the file again.
    LoadLevel(S().currentLevel);
}

void LevelsLoader::LoadMainMenu() {
    engine::Engine::Current().Scenes().LoadScene(MENU_SCENE);
}

void LevelsLoader::LoadLevel(std::shared_ptr<data::Level> level) {
    Run(std::move(level)).Forget();
}

int LevelsLoader::FoldIndex(int index, int count) {
    // Indices below the count are returned unchanged, and so is any index when there are no
    // levels.
    if (count <= 0 || index < count) return index;
    // This case also keeps the loop below from running forever. Each further pass lowers the
    // remainder by count minus the shift, which has to be positive. With a count of 10 and a shift
    // of 3, for example, 19 becomes 9 + 3 = 12, then 2 + 3 = 5. Folded results are never below the
    // shift, so the first levels are not repeated.
    if (count <= OUT_OF_RANGE_SHIFT) return index % count;
    while (index >= count) index = index % count + OUT_OF_RANGE_SHIFT;
    return index;
}

std::string LevelsLoader::GetLevelPath(int index, int count) {
    // File numbers start at 1 and are padded to two digits: index 0 gives Level_01.asset, index 99
    // gives Level_100.asset.
    const int number = FoldIndex(index, count) + 1;
    const std::string name = fmt::format("Level_{:02}.asset", number);
    return foundation::Path::Combine(LEVELS_ROOT, name);
}

std::string LevelsLoader::GetLevelPath(int index) {
    return GetLevelPath(index, static_cast<int>(data::Db::Instance().Content().Levels().size()));
}

engine::Transform* LevelsLoader::GetContainer() {
    State& s = S();
    // An object already marked for destruction may still resolve, so it is refused here and the
    // container is looked up again.
    if (engine::GameObject* go = s.container.Get(); go && !go->IsDestroyRequested())
        return &go->GetTransform();
    s.container.Reset();
    for (engine::di::SceneContext* context : engine::FindObjectsOfType<engine::di::SceneContext>()) {
        // A context that has not run yet is passed over. If no context offers the container, null
        // is returned and the level is created without a parent.
        if (!context->HasRun()) continue;
        if (engine::Transform* t = context->GetContainer().TryResolveId<engine::Transform>(GAME_SPACE)) {
            s.container = &t->GetGameObject();
            return t;
        }
    }
    return nullptr;
}

void LevelsLoader::Request(int index, const std::string& path) {
    State::Cached& cached = S().cach[index];
    // Drops what an earlier request for this index may have parsed.
    cached.plain.reset();
    cached.handle = engine::Engine::Current().Service<engine::assets::AssetCatalogue>().LoadData(
        path, [&](std::string_view text) {
            if (auto read = level::LevelDataAsset::ParsePlain(text, path))
                cached.plain = std::make_shared<level::LevelDataAsset>(std::move(*read));
            // When the plain reader does not accept the text, plain stays null and GetLoadedLevel
            // builds the asset from the handle's JSON result.
            return cached.plain != nullptr;
        });
}

engine::tasks::Task<engine::Ref<level::LevelBehaviour>> LevelsLoader::GetLoadedLevel(
    std::shared_ptr<data::Level> level) {
    using engine::Debug;
    State& s = S();
    if (!level) level = s.currentLevel;
    if (!level) {
        Debug::Log("Level is null: ; ");
        if (data::Db::Instance().Content().Levels().empty())
            Debug::LogError("[LOADING]: No level to load: the level catalogue holds no levels");
        co_return engine::Ref<level::LevelBehaviour>();
    }
    // Marks this load as the newest. If load 1 is waiting when load 2 starts, the counter reads 2,
    // and load 1 finds the mismatch when it resumes.
    const uint64_t load = ++s.loads;
    services::Analytics::Performance::LevelStartLoading(level->Index() + 1,
                                                        static_cast<float>(engine::Time::Elapsed()));

    const int index = level->Index();
    const std::string path = GetLevelPath(index);
    Debug::Log("[LOADING]: Path to load level: " + path);
    // The key is the unfolded index, so two indices that fold to the same file have separate
    // entries. An entry may also come from PreLoadLevel and still be loading; then the same handle
    // is awaited.
    if (s.cach.count(index)) {
        Debug::Log("[LOADING]: Level extracted from cach");
    } else {
        Debug::Log("[LOADING]: Cach doesn't containce level");
        Request(index, path);
        Debug::Log("[LOADING]: Level added in cach");
    }
    // A copy, because the cache entry may be erased while this load waits.
    auto handle = s.cach[index].handle;
    if (handle.Succeeded()) {
        Debug::Log("[LOADING]: Loading was completed!");
    } else {
        Debug::Log("[LOADING]: Waiting...");
        handle = co_await handle.Task();
    }
    State& after = S();  // the same engine: loads resume on its frame loop
    if (load != after.loads) {
        Debug::Log("[LOADING]: A later load took over from " + path);
        co_return engine::Ref<level::LevelBehaviour>();
    }
    if (!handle.Succeeded()) {
        // A failed load is not kept: the next request tries the file again. The level on screen stays.
        auto cached = after.cach.find(index);
        // Erased only while it has not succeeded; an entry holding a good result is kept.
        if (cached != after.cach.end() && !cached->second.handle.Succeeded()) after.cach.erase(cached);
        Debug::LogError("[LOADING]: Cannot load the level at '" + path + "': " + handle.Error());
        co_return engine::Ref<level::LevelBehaviour>();
    }
    Debug::Log("[LOADING]: Object successfully loaded!");
    std::shared_ptr<level::LevelDataAsset> asset = after.cach[index].asset;
    if (!asset) {
        try {
            // The plain asset is moved out, so it serves once; later loads use the asset stored in
            // the entry below.
            asset = after.cach[index].plain ? std::move(after.cach[index].plain)
                                            : std::make_shared<level::LevelDataAsset>(
                                                  level::LevelDataAsset::FromJson(*handle.Result(), path));
        } catch (const level::LevelFormatError& e) {
            after.cach.erase(index);
            Debug::LogError("Wrong type of loaded scriptable object!");
            Debug::LogError(std::string("[LOADING]: ") + e.what());
            co_return engine::Ref<level::LevelBehaviour>();
        }
        for (const std::string& w : asset->Warnings()) Debug::LogWarning("[LOADING]: " + w);
        if (const std::string problem = asset->PlayProblem(); !problem.empty()) {
            // Kept out of the cache like any level that cannot be loaded: the next request reads it anew.
            after.cach.erase(index);
            Debug::LogError("[LOADING]: Cannot load the level at '" + path + "': " + problem);
            co_return engine::Ref<level::LevelBehaviour>();
        }
        // Stored only after the play check has passed, so a cached asset is not checked again.
        after.cach[index].asset = asset;
    }

    // Only now, with a level in hand, does the previous one go.
    if (level::LevelBehaviour* previous = after.currentController.Get())
        engine::Object::Destroy(&previous->GetGameObject());
    // Set before the build, so if building fails ReloadCurrent tries this level again.
    after.currentLevel = level;
    engine::GameObject* go = engine::GameObject::Create(AssetName(path), GetContainer());
    engine::Ref<level::LevelBehaviour> created(go->AddComponent<level::LevelBehaviour>());
    // Has to be set before the first wait below, since superseded() compares against it.
    after.currentController = created;

    // A later load that has built its own level object has destroyed this one.
    auto superseded = [&] { return !created || !(S().currentController == created); };
    // Carries the error out of the catch, so that a failed build and an overtaken one share the
    // cleanup below.
    std::string failure;
    try {
        // Each step is a named task: temporaries inside co_await expressions are avoided on purpose.
        auto grid = created->CreateGrid();
        co_await grid;
        // Checked again after each wait, because a newer load may have destroyed this level object
        // meanwhile.
        if (!superseded()) {
            auto content = level::LevelBuild::CreateContent(*created, *asset);
            co_await content;
        }
        if (!superseded()) {
            std::optional<data::Setting> setting = level->Setting();
            auto init = created->Init(std::move(setting));
            co_await init;
        }
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (!failure.empty() || superseded()) {
        if (!failure.empty())
            Debug::LogError("[LOADING]: Cannot build the level at '" + path + "': " + failure);
        if (level::LevelBehaviour* lb = created.Get()) engine::Object::Destroy(&lb->GetGameObject());
        // Cleared only if it still refers to this level; a newer load's controller is left alone.
        if (S().currentController == created) S().currentController.Reset();
        co_return engine::Ref<level::LevelBehaviour>();
    }

    data::Db& db = data::Db::Instance();
    // Reached only by a level that was built completely, so failed and overtaken loads are not
    // counted.
    db.Session().LevelStartCount += 1;
    db.Session().LevelStartTime = static_cast<float>(engine::Time::UnscaledElapsed());
    if (auto user = db.User()) user->SetLevelsPlayed(user->LevelsPlayed() + 1);
    // Raised last, so listeners find the level initialised and the counters already updated.
    S().levelLoaded.Invoke(level, *created);
    co_return created;
}

// Starts the file request and returns without waiting. It leaves the load counter alone, so it
// does not overtake a load in progress. A failed request stays cached until GetLoadedLevel meets
// it, reports the error and drops it.
void LevelsLoader::PreLoadLevel(std::shared_ptr<data::Level> level) {
    using engine::Debug;
    if (!level) level = S().currentLevel;
    if (!level) {
        Debug::Log("[PRELOAD]: Level is null!");
        return;
    }
    const int index = level->Index();
    Debug::Log(fmt::format("[PRELOAD]: Try to load level {}", index));
    if (S().cach.count(index)) {
        Debug::Log(fmt::format("[PRELOAD]: Level {} already in cach", index));
        return;
    }
    Request(index, GetLevelPath(index));
    Debug::Log(fmt::format("[PRELOAD]: Level {} added in cach", index));
}

}  // namespace game::play
