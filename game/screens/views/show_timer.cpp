// The delayed hide after each show.
#include "game/screens/views/show_timer.h"

#include "engine/rx/add_to.h"
#include "game/foundation/executable.h"

namespace game::screens {

// Restarts a delayed Hide whenever the watched view raises Shown. SetView leaves the old view
// before listening to the new one.
void ShowTimer::SetView(ViewBase& view) {
    if (ViewBase* old = _view.Get()) old->Shown.Remove(_shown);
    _view = &view;
    engine::Ref<ShowTimer> self(this);
    _shown = view.Shown.Add([self] {
        if (self) self->OnShown();
    });
}

void ShowTimer::OnShown() {
    // Without this, the timer of an earlier show would cut the latest one short.
    if (_timer) _timer->Dispose();
    engine::Ref<ViewBase> view = _view;
    _timer = foundation::Executable::Delay(_showTime, [view] {
        if (ViewBase* v = view.Get()) v->Hide();
    });
    // Ties the pending hide to this component's life.
    engine::rx::AddTo(_timer, *this);
}

void ShowTimer::OnDestroy() {
    if (ViewBase* view = _view.Get()) view->Shown.Remove(_shown);
}

}  // namespace game::screens
