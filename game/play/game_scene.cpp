// The game scene's objects.
#include "game/play/game_scene.h"

#include "engine/core/game_object.h"
#include "engine/di/scene_context.h"
#include "engine/platform/pointer_area.h"
#include "engine/render/camera.h"
#include "engine/render/camera_brain.h"
#include "engine/render/camera_noise.h"
#include "engine/render/virtual_camera.h"
#include "game/foundation/injection_service.h"
#include "game/play/camera_controller.h"
#include "game/play/flow_drag_screen_input.h"
#include "game/play/free_camera_mover.h"
#include "game/play/game_controller.h"
#include "game/play/game_installer.h"
#include "game/play/stand_in_screens.h"

namespace game::play {

namespace {

using namespace engine;
using namespace engine::render;

// Builds the game scene in code, creating objects and wiring their components by pointer. Creation
// order follows those pointers: cameras come first, then the camera controller that takes them,
// then the input and the free camera that take the controller. The scene context comes last,
// because its installer is given the objects made before it and publishes them to the container.
VirtualCamera* MakeVirtualCamera(const char* name, int priority) {
    GameObject* go = GameObject::Create(name);
    // The start position equals the follow offset below, so following a target at the origin needs
    // no move: 0 + (-14) = -14 on z.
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
    // Position and field of view repeat the values in MakeVirtualCamera; change both places
    // together to keep the real camera and the virtual ones framed alike.
    camGo->GetTransform().SetPosition({0, 0, -14});
    auto* cam = camGo->AddComponent<Camera>();
    cam->SetFieldOfView(60);
    cam->SetBackgroundColor({0.09f, 0.11f, 0.17f, 1});
    auto* brain = camGo->AddComponent<CameraBrain>();

    // The four priorities, 10, 20, 25 and 30, are distinct, so the ranking never rests on creation
    // order.
    VirtualCamera* follow = MakeVirtualCamera("Follow Camera", 10);
    // The noise component is present from the start but at zero gain, so it adds no shake until
    // something raises it.
    follow->GetGameObject().AddComponent<CameraNoise>()->SetAmplitudeGain(0);
    VirtualCamera* death = MakeVirtualCamera("Death Camera", 20);
    VirtualCamera* reserved = MakeVirtualCamera("Hand-back Camera", 25);
    VirtualCamera* freeLook = MakeVirtualCamera("Free Camera", 30);

    GameObject* rig = GameObject::Create("Camera Controller");
    auto* controller = rig->AddComponent<CameraController>();
    // Only the follow and death cameras go to this controller; the other two belong to the free
    // camera mover below.
    controller->SetDef({.camera = cam, .brain = brain, .virtualCamera = follow, .deathCamera = death});

    // These three stay bare objects: the installer binds their transforms by id, so renaming them
    // here does not affect that lookup.
    GameObject* gameSpace = GameObject::Create("GameSpace");
    GameObject* pools = GameObject::Create("PoolsRoot");
    GameObject* secret = GameObject::Create("SecretBoosterTarget");

    GameObject* input = GameObject::Create("Screen Input");
    input->AddComponent<platform::PointerArea>();
    auto* drag = input->AddComponent<FlowDragScreenInput>();
    // Looking around pans as well as zooms here.
    rig->AddComponent<FreeCameraMover>()->SetDef({.camera = controller,
                                                  .virtualCamera = freeLook,
                                                  .reservedCamera = reserved,
                                                  .input = drag,
                                                  .allowMoving = true});

    auto* game = GameObject::Create("GameController")->AddComponent<GameController>();
    GameObject::Create("Game Screen")->AddComponent<StandInGameScreen>();

    GameObject* context = GameObject::Create("SceneContext");
    auto* installer = context->AddComponent<GameInstaller>();
    // The Def is filled before the context learns of the installer. Installing with an empty Def
    // would skip all five of these bindings without an error.
    installer->SetDef({.camera = controller,
                       .gameSpace = gameSpace,
                       .poolsRoot = pools,
                       .secretBoosterTr = secret,
                       .gameController = game});
    context->AddComponent<di::SceneContext>()->AddInstaller(*installer);
    context->AddComponent<foundation::InjectionService>();
}

}  // namespace game::play
