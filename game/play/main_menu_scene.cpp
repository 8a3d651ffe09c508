// The main-menu scene's objects.
#include "game/play/main_menu_scene.h"

#include "engine/core/game_object.h"
#include "engine/di/scene_context.h"
#include "engine/platform/pointer_area.h"
#include "engine/render/camera.h"
#include "engine/render/text_renderer.h"
#include "game/foundation/injection_service.h"
#include "game/play/main_menu_controller.h"
#include "game/play/main_menu_input_panel.h"
#include "game/play/main_menu_installer.h"
#include "game/play/stand_in_screens.h"

namespace game::play {

// Creates the menu scene's objects in code and wires them by hand, in order of dependence: the
// title, input panel and controller come before the screen that uses them, and the installer comes
// before the scene context that takes it.
void BuildMainMenuScene(engine::Scene&) {
    engine::GameObject* camGo = engine::GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->GetTransform().SetPosition({0, 0, -10});
    camGo->AddComponent<engine::render::Camera>()->SetBackgroundColor({0.1f, 0.14f, 0.22f, 1});

    engine::GameObject* labelGo = engine::GameObject::Create("Title");
    auto* label = labelGo->AddComponent<engine::render::TextRenderer>();
    label->SetFontSize(0.6f);
    label->SetBold(true);

    engine::GameObject* inputGo = engine::GameObject::Create("Map Input");
    inputGo->AddComponent<engine::platform::PointerArea>();
    auto* input = inputGo->AddComponent<MainMenuInputPanel>();

    auto* controller = engine::GameObject::Create("MainMenuController")->AddComponent<MainMenuController>();
    // The screen works on the label, input panel and controller made above, so it has to be
    // created after all three.
    engine::GameObject::Create("Menu Screen")
        ->AddComponent<StandInMenuScreen>()
        ->SetDef({.controller = controller, .input = input, .label = label});

    engine::GameObject* context = engine::GameObject::Create("SceneContext");
    auto* installer = context->AddComponent<MainMenuInstaller>();
    // The context takes the installer by reference, so the installer component must already exist;
    // both sit on the same object.
    context->AddComponent<engine::di::SceneContext>()->AddInstaller(*installer);
    context->AddComponent<foundation::InjectionService>();
}

}  // namespace game::play
