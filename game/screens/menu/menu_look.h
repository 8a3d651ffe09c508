// The main-menu scene's screens, built once the scene's configuration can be injected: the level map in
// front of the camera, the menu's buttons and coin counter, and the shop, offers, wheel and no-ad dialogs.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/di/container.h"
#include "engine/render/camera.h"
#include "game/meta/resources_config.h"
#include "game/meta/resources_controller.h"
#include "game/meta/resources_view_data_config.h"
#include "game/meta/wheel/wheel_of_luck_config.h"
#include "game/screens/menu/main_menu_ui.h"

namespace game::play {
class MainMenuController;
class MainMenuInputPanel;
}  // namespace game::play

namespace game::screens {

class MainMenuBuilder final : public engine::Component, public engine::di::IInjectable {
public:
    struct Def {
        engine::Ref<engine::render::Camera> camera{};  // becomes the map's orthographic camera
        engine::Ref<play::MainMenuController> controller{};
        engine::Ref<play::MainMenuInputPanel> input{};
    };
    void SetDef(Def def) { _def = std::move(def); }

    // Takes the configuration and the resources controller, then builds everything.
    void Inject(engine::di::Injector& in) override;
    // Builds with what is given (the gallery, tests); once.
    void Build(std::shared_ptr<meta::ResourcesConfig> resources,
               std::shared_ptr<meta::ResourcesViewDataConfig> viewData,
               std::shared_ptr<meta::WheelOfLuckConfig> wheel,
               std::shared_ptr<meta::ResourcesController> controller);

    MainMenuUI* Menu() const { return _menu.Get(); }
    LevelsListView* Map() const { return _map.Get(); }
    MainMenuResourceView* Coins() const { return _coins.Get(); }
    OffersScreen* Offers() const { return _offers.Get(); }

private:
    Def _def;
    engine::Ref<MainMenuUI> _menu;
    engine::Ref<LevelsListView> _map;
    engine::Ref<MainMenuResourceView> _coins;
    engine::Ref<OffersScreen> _offers;
};

}  // namespace game::screens
