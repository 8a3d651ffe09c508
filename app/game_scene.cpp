// The game scene's objects and the session start.
#include "app/game_scene.h"

#include <fmt/format.h>

#include "app/level_painter.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/di/scene_context.h"
#include "engine/platform/pointer_area.h"
#include "engine/render/camera.h"
#include "engine/render/camera_brain.h"
#include "engine/render/camera_noise.h"
#include "engine/render/virtual_camera.h"
#include "engine/tasks/waits.h"
#include "game/data/db.h"
#include "game/foundation/injection_service.h"
#include "game/level/grid_behaviour.h"
#include "game/level/level_behaviour.h"
#include "game/meta/resources_controller.h"
#include "game/play/camera_controller.h"
#include "game/play/flow_drag_screen_input.h"
#include "game/play/game_installer.h"
#include "game/play/levels_loader.h"
#include "game/play/movement_behaviour.h"
#include "game/play/player_behaviour.h"
#include "game/play/player_scores.h"

namespace app {

namespace {

using namespace engine;
using namespace engine::render;

// Points the camera at the hero of each level that loads.
class CameraOnHero final : public Component {
public:
    // BuildGameScene fills this in after adding the component, so it is read only in the handler,
    // when a level has loaded, and not in Awake.
    Ref<game::play::CameraController> camera;
    void Awake() override {
        _handler = game::play::LevelsLoader::LevelLoaded().Add(
            [this](std::shared_ptr<game::data::Level>, game::level::LevelBehaviour& level) {
                game::play::CameraController* c = camera.Get();
                // Without a camera or a hero the handler leaves the camera's previous target in
                // place.
                game::play::PlayerBehaviour* hero = level.Player();
                if (!c || !hero) return;
                // The target goes first, so OnLevelStarted already runs with this level's hero.
                c->SetTarget(&hero->GetTransform());
                c->OnLevelStarted();
            });
    }
    // The handler captures this, and the event does not belong to this object: a handler left
    // behind would be called on a destroyed component.
    void OnDestroy() override { game::play::LevelsLoader::LevelLoaded().Remove(_handler); }

private:
    EventHandlerId _handler = 0;
};

// The object starts at the same offset it follows with, 14 units back and with the main camera's
// 60 degree angle. At that distance the view spans 2 * 14 * tan(30°), about 16 world units, along
// the axis the angle is measured on.
VirtualCamera* MakeVirtualCamera(const char* name, int priority) {
    GameObject* go = GameObject::Create(name);
    go->GetTransform().SetPosition({0, 0, -14});
    auto* v = go->AddComponent<VirtualCamera>();
    v->SetFollowOffset({0, 0, -14});
    v->SetFieldOfView(60);
    v->SetPriority(priority);
    return v;
}

// Runs as a coroutine in a fixed order: data, scene, loader, level. Only the data step is inside
// the try, so an exception from a later step ends the task and is not logged here.
tasks::Task<void> Start(int levelNumber) {
    try {
        auto initialize = game::data::Db::Instance().Initialize();
        co_await initialize;
    } catch (const std::exception& e) {
        Debug::LogError(
            std::string("slidemaze: the saved data or the level catalogue could not be loaded: ") + e.what());
        // Stops before the scene is requested, so after a data failure there is neither a game
        // scene nor a level loader.
        co_return;
    }
    std::shared_ptr<AsyncOperation> loading = Engine::Current().Scenes().LoadScene(kGameSceneName);
    auto loaded = tasks::ToTask(loading);
    co_await loaded;
    // The loader comes after the awaited scene load, so that scene objects listening to
    // LevelLoaded, such as CameraOnHero and LevelPainter, can subscribe before a level arrives.
    GameObject* controller = GameObject::Create("LevelsController");
    controller->AddComponent<game::play::LevelsLoader>();
    // Callers count levels from one and the loader from zero: level 1 is loaded as 0.
    game::play::LevelsLoader::Load(levelNumber - 1);
}

}  // namespace

// Builds from the parts up: the cameras first, then the controller that is handed them, then the
// installer that is handed the controller and the named transforms. Objects are made through
// GameObject::Create, so the scene argument is not used.
void BuildGameScene(Scene&) {
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->GetTransform().SetPosition({0, 0, -14});
    auto* cam = camGo->AddComponent<Camera>();
    cam->SetFieldOfView(60);
    cam->SetBackgroundColor({0.09f, 0.11f, 0.17f, 1});
    auto* brain = camGo->AddComponent<CameraBrain>();

    VirtualCamera* follow = MakeVirtualCamera("Follow Camera", 10);
    // With a gain of 0 the noise component is present but adds no shake until the gain is raised.
    follow->GetGameObject().AddComponent<CameraNoise>()->SetAmplitudeGain(0);
    VirtualCamera* death = MakeVirtualCamera("Death Camera", 20);

    GameObject* rig = GameObject::Create("Camera Controller");
    auto* controller = rig->AddComponent<game::play::CameraController>();
    // Designated initialisers must keep the order in which the struct declares its fields; the
    // same holds for the installer's below.
    controller->SetDef({.camera = cam, .brain = brain, .virtualCamera = follow, .deathCamera = death});
    rig->AddComponent<CameraOnHero>()->camera = controller;

    GameObject* gameSpace = GameObject::Create("GameSpace");
    GameObject* pools = GameObject::Create("PoolsRoot");
    GameObject* secret = GameObject::Create("SecretBoosterTarget");

    GameObject* input = GameObject::Create("Screen Input");
    input->AddComponent<platform::PointerArea>();
    input->AddComponent<game::play::FlowDragScreenInput>();

    GameObject* context = GameObject::Create("SceneContext");
    auto* installer = context->AddComponent<game::play::GameInstaller>();
    installer->SetDef(
        {.camera = controller, .gameSpace = gameSpace, .poolsRoot = pools, .secretBoosterTr = secret});
    // The installer is passed by reference; it sits on the same object as the context, so the two
    // share a lifetime.
    context->AddComponent<di::SceneContext>()->AddInstaller(*installer);
    context->AddComponent<game::foundation::InjectionService>();
    context->AddComponent<LevelPainter>();
}

// The task is dropped, so the caller gets no result and cannot wait for the level; a data failure
// shows only in the log.
void StartSession(int levelNumber) {
    Start(levelNumber).Forget();
}

// Reads the state of the current level at the moment of the call and changes nothing. A missing
// level, hero, grid or score gives an empty string.
std::string HeroSummary() {
    game::level::LevelBehaviour* level = game::play::LevelsLoader::CurrentController();
    game::play::PlayerBehaviour* hero = level ? level->Player() : nullptr;
    game::level::GridBehaviour* grid = level ? level->Grid() : nullptr;
    if (!hero || !grid || !hero->Scores()) return {};
    game::level::CellBehaviour* cell = hero->CurrentCell();
    auto at = cell ? grid->CoordinatesOf(*cell) : std::nullopt;
    // Finished means at rest and alive on the finish cell: a hero still sliding over it counts as
    // "no". The test of cell comes first because a null cell would compare equal to a null finish.
    const bool finished = cell && cell == grid->Finish() && hero->Movement() &&
                          !hero->Movement()->IsMoving() && !hero->Scores()->IsDead();
    // A hero on no known cell is reported at (-1, -1).
    std::string summary =
        fmt::format("hero: cell ({}, {}) score {} finished: {}", at ? at->x : -1, at ? at->y : -1,
                    hero->Scores()->Scores().Value(), finished ? "yes" : "no");
    // What the hero picked up in the level.
    engine::di::SceneContext* context = engine::di::SceneContext::For(level->GetGameObject());
    // Without a context or a bound controller the resources part is left out; with an empty
    // storage its heading still appears, with nothing after it.
    if (auto* resources =
            context ? context->GetContainer().TryResolve<game::meta::ResourcesController>() : nullptr) {
        summary += "\nlevel resources:";
        for (const auto& pack : resources->LevelStorage().Content())
            summary += fmt::format(" {} {}", pack->Resource().ID(), pack->Count());
    }
    return summary;
}

}  // namespace app
