// The parts of the game scene the meta game plays in, on the shipped levels with the real hero: the saved
// records loaded from a user file of the test's own, the scene's injection (configuration, resources
// controller, camera, the secret booster's target, the level flow's objects and the boosters with their
// shop), and the level loader.
#pragma once

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "../play/play_fixture.h"
#include "engine/di/scene_context.h"
#include "game/data/db.h"
#include "game/foundation/injection_service.h"
#include "game/meta/boosters/boosters_controller.h"
#include "game/meta/boosters/boosters_shop.h"
#include "game/meta/boosters/coins_booster.h"
#include "game/meta/boosters/freeze_booster.h"
#include "game/meta/boosters/power_booster.h"
#include "game/meta/boosters/secret_enter_booster.h"
#include "game/meta/boosters/shild_booster.h"
#include "game/meta/meta_configs.h"
#include "game/meta/resources_controller.h"
#include "game/play/camera_controller.h"
#include "game/play/game_installer.h"
#include "game/play/levels_loader.h"

namespace metatest {

class MetaPlayTest : public playtest::PlayTest {
protected:
    MetaPlayTest() { game::meta::MetaConfigs::RegisterTypes(); }

    // A run over a saved user record whose resources are these (a DumpDictionary's JSON), then the
    // database and the shipped catalogue load.
    void StartWith(const std::string& resourcesJson = R"({"_keys":[],"_values":[]})") {
        std::ofstream(dataDir.File("User.json")) << R"({"_resources":)" << resourcesJson << "}";
        game::data::Db::SetInstance(nullptr);
        Await(game::data::Db::Instance().Initialize());
    }
    std::shared_ptr<game::data::User> User() const { return game::data::Db::Instance().User(); }
    int Saved(const std::string& id) const {
        int value = 0;
        User()->Resources().TryGetValue(id, value);
        return value;
    }
    std::string SavedFile() const {
        std::ifstream in(dataDir.File("User.json"));
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // The game scene's objects the meta game reaches, and its context run at once.
    void BuildScene() {
        camera =
            engine::GameObject::Create("Camera Controller")->AddComponent<game::play::CameraController>();
        secretTarget = engine::GameObject::Create("SecretBoosterTarget");
        engine::GameObject* space = engine::GameObject::Create("GameSpace");
        engine::GameObject* go = engine::GameObject::Create("SceneContext");
        auto* installer = go->AddComponent<game::play::GameInstaller>();
        installer->SetDef({.camera = camera,
                           .gameSpace = space,
                           .poolsRoot = nullptr,
                           .secretBoosterTr = secretTarget,
                           .gameController = nullptr});
        context = go->AddComponent<engine::di::SceneContext>();
        context->AddInstaller(*installer);
        go->AddComponent<game::foundation::InjectionService>();
        context->Run();
        engine::GameObject::Create("LevelsController")->AddComponent<game::play::LevelsLoader>();
    }
    engine::di::Container& Di() { return context->GetContainer(); }
    std::shared_ptr<game::meta::ResourcesController> Resources() {
        return Di().ResolveShared<game::meta::ResourcesController>();
    }
    game::meta::MetaConfigs& Configs() { return Di().Resolve<game::meta::MetaConfigs>(); }

    // The scene's booster registry with its five boosters, seeded with the saved counts, and the shop.
    void MakeBoosters() {
        boosters = Di().ResolveShared<game::meta::BoostersController>();
        shild = Di().ResolveShared<game::meta::ShildBooster>();
        power = Di().ResolveShared<game::meta::PowerBooster>();
        secret = Di().ResolveShared<game::meta::SecretEnterBooster>();
        freeze = Di().ResolveShared<game::meta::FreezeBooster>();
        coins = Di().ResolveShared<game::meta::CoinsBooster>();
        shop = Di().ResolveShared<game::meta::BoostersShop>();
    }
    std::shared_ptr<game::meta::IBooster> Booster(const std::string& id) {
        for (const auto& b : boosters->Content())
            if (b.Booster->ID() == id) return std::dynamic_pointer_cast<game::meta::IBooster>(b.Booster);
        return nullptr;
    }

    // Loads the shipped level with that number through the loader and tells the boosters, as the game
    // flow does when a level has loaded.
    game::level::LevelBehaviour* Play(int number) {
        game::play::LevelsLoader::Load(number - 1);
        for (int i = 0; i < 30 && !LoadedLevel(number); ++i) Frames(1);
        game::level::LevelBehaviour* level = game::play::LevelsLoader::CurrentController();
        EXPECT_TRUE(LoadedLevel(number)) << "level " << number << " did not load";
        if (!level) return nullptr;
        Frames(3);  // the content's first physics probes
        if (boosters) boosters->OnLevelLoaded(*game::play::LevelsLoader::CurrentLevel(), *level);
        Resources()->ClearLevelStorage();
        return level;
    }
    static bool LoadedLevel(int number) {
        auto current = game::play::LevelsLoader::CurrentLevel();
        return current && current->Index() == number - 1 && game::play::LevelsLoader::CurrentController();
    }
    // Puts the hero on a cell (standing) of the current level.
    void Place(game::level::LevelBehaviour& level, int column, int row) {
        Hero(&level)->Movement()->SetPosition(*Cell(level, column, row));
        Frames(2);
    }
    // One slide by the hero's own movement, run until it stands.
    void Slide(game::level::LevelBehaviour& level, engine::Vector2 direction) {
        Hero(&level)->Movement()->Move(direction);
        Frames(1);
        Settle(Hero(&level));
        Frames(2);
    }

    engine::Ref<game::play::CameraController> camera;
    engine::Ref<engine::GameObject> secretTarget;
    engine::Ref<engine::di::SceneContext> context;
    std::shared_ptr<game::meta::BoostersController> boosters;
    std::shared_ptr<game::meta::ShildBooster> shild;
    std::shared_ptr<game::meta::PowerBooster> power;
    std::shared_ptr<game::meta::SecretEnterBooster> secret;
    std::shared_ptr<game::meta::FreezeBooster> freeze;
    std::shared_ptr<game::meta::CoinsBooster> coins;
    std::shared_ptr<game::meta::BoostersShop> shop;
};

}  // namespace metatest
