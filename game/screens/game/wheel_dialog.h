// The game screen's wheel: the menu's wheel-of-luck dialog answering the spin after a level.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/di/container.h"
#include "game/screens/game/game_ui.h"
#include "game/screens/wheel/wheel_of_luck_screen.h"

namespace game::screens {

class WheelDialog final : public engine::Component,
                          public engine::di::IInjectable,
                          public IWheelOfLuckDialog {
public:
    void SetScreen(WheelOfLuckScreen* screen) { _screen = screen; }
    // The resources' looks for the prizes in the sectors.
    void Inject(engine::di::Injector& in) override;

    void ShowWheel(const meta::WheelOfLuckData& data) override;
    engine::tasks::Task<Spin> DoSpin() override;
    void HideWheel() override;

private:
    engine::Ref<WheelOfLuckScreen> _screen;
};

}  // namespace game::screens
