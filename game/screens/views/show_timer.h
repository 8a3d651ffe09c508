// Hides its view a fixed time after each show (a notice that goes away by itself).
#pragma once

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/rx/disposable.h"
#include "game/screens/views/view_base.h"

namespace game::screens {

class ShowTimer : public engine::Component {
public:
    float ShowTime() const { return _showTime; }
    void SetShowTime(float seconds) { _showTime = seconds; }
    // Listens to the view's Shown; each show replaces the pending hide, so the view hides ShowTime seconds
    // of game time after its latest show.
    void SetView(ViewBase& view);

    void OnDestroy() override;

private:
    void OnShown();

    engine::Ref<ViewBase> _view;
    float _showTime = 2.5f;
    engine::EventHandlerId _shown = 0;
    engine::rx::DisposablePtr _timer;
};

}  // namespace game::screens
