/*
 * Adapts a WheelOfLuckScreen to the interface the game screen spins through: calls are passed on
 * while the screen exists, and the index and position of a finished spin are copied into the
 * interface's own result type.
 */
#include "game/screens/game/wheel_dialog.h"

namespace game::screens {

void WheelDialog::Inject(engine::di::Injector& in) {
    std::shared_ptr<meta::ResourcesViewDataConfig> viewData;
    in.Optional(viewData);
    // Needs both the screen and the binding; otherwise the screen keeps its present view data.
    if (WheelOfLuckScreen* screen = _screen.Get(); screen && viewData) screen->SetViewConfig(viewData);
}

void WheelDialog::ShowWheel(const meta::WheelOfLuckData& data) {
    if (WheelOfLuckScreen* screen = _screen.Get()) {
        screen->Assign(data);
        screen->Show();
    }
}

engine::tasks::Task<IWheelOfLuckDialog::Spin> WheelDialog::DoSpin() {
    engine::Ref<WheelOfLuckScreen> screen = _screen;
    // A wheel that is gone answers a sector no prize has: nothing is granted.
    if (!screen) co_return Spin{.index = -1, .position = {}};
    auto spin = screen->DoSpin();
    const WheelOfLuckScreen::SpinResult result = co_await spin;
    co_return Spin{.index = result.index, .position = result.position};
}

void WheelDialog::HideWheel() {
    if (WheelOfLuckScreen* screen = _screen.Get()) screen->Hide();
}

}  // namespace game::screens
