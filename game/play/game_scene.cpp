// The game scene's objects.
#include "game/play/game_scene.h"

#include "engine/core/game_object.h"
#include "engine/di/scene_context.h"
#include "engine/platform/pointer_area.h"
#include "engine/render/camera.h"
#include "engine/render/camera_brain.h"
#include "engine/render/camera_noise.h"
#include "engine/render/virtual_camera.h"
#include "game/play/camera_controller.h"
#include "game/play/camera_on_hero.h"
#include "game/play/flow_drag_screen_input.h"
#include "game/play/game_installer.h"

namespace game::play {

namespace {

using namespace engine;
using namespace engine::render;

VirtualCamera* MakeVirtualCamera(const char* name, int priority) {
    GameObject* go = GameObject::Create(name);
    go->GetTransform().SetPosition({0, 0, -14});
    auto* v = go->AddComponent<VirtualCamera>();
    v->SetFollowOffset({0, 0, -14});
    v->SetFieldOfView(60);
    v->SetPriority(priority);
    return v;
}

}  // namespace

void BuildGameScene(Scene&) {
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->GetTransform().SetPosition({0, 0, -14});
    auto* cam = camGo->AddComponent<Camera>();
    cam->SetFieldOfView(60);
    cam->SetBackgroundColor({0.09f, 0.11f, 0.17f, 1});
    auto* brain = camGo->AddComponent<CameraBrain>();

    VirtualCamera* follow = MakeVirtualCamera("Follow Camera", 10);
    follow->GetGameObject().AddComponent<CameraNoise>()->SetAmplitudeGain(0);
    VirtualCamera* death = MakeVirtualCamera("Death Camera", 20);

    GameObject* rig = GameObject::Create("Camera Controller");
    auto* controller = rig->AddComponent<CameraController>();
    controller->SetDef({.camera = cam, .brain = brain, .virtualCamera = follow, .deathCamera = death});
    rig->AddComponent<CameraOnHero>()->camera = controller;

    GameObject* gameSpace = GameObject::Create("GameSpace");
    GameObject* pools = GameObject::Create("PoolsRoot");
    GameObject* secret = GameObject::Create("SecretBoosterTarget");

    GameObject* input = GameObject::Create("Screen Input");
    input->AddComponent<platform::PointerArea>();
    input->AddComponent<FlowDragScreenInput>();

    GameObject* context = GameObject::Create("SceneContext");
    auto* installer = context->AddComponent<GameInstaller>();
    installer->SetDef(
        {.camera = controller, .gameSpace = gameSpace, .poolsRoot = pools, .secretBoosterTr = secret});
    context->AddComponent<di::SceneContext>()->AddInstaller(*installer);
}

}  // namespace game::play
