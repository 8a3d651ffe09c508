// Navigation between registered views over a stack.
#include "game/screens/views/views_registry.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/rx/add_to.h"
#include "engine/rx/frame_streams.h"
#include "game/foundation/executable.h"

namespace game::screens {

// Moves between views kept on a stack above a main view. ShowNext overlaps or minimises the
// current view, pushes the new one's entry and shows it; ShowPrev and BackTo pop entries, hide
// them and hand over to the one beneath. _wasShown lists the views on the stack, so both must
// change together. Waiting actions open further views when a view is hidden or the main view is
// reached. The static calls go through _instance and do nothing until Initialize has set it.
engine::Ref<ViewsRegistry> ViewsRegistry::_instance;

void ViewsRegistry::GoHome() {
    if (ViewsRegistry* r = _instance.Get()) r->ShowMain();
}
void ViewsRegistry::GoBack() {
    if (ViewsRegistry* r = _instance.Get()) r->ShowPrev();
}
void ViewsRegistry::GoForward(IView& view) {
    if (ViewsRegistry* r = _instance.Get()) r->ShowNext(view, true);
}

void ViewsRegistry::Initialize() {
    _instance = this;
}

// The result points into _data, so registering or unregistering a view can invalidate it.
const ViewsRegistry::ViewData* ViewsRegistry::Registration(const IView* view) const {
    for (const ViewData& d : _data)
        if (d.View.Get() == view) return &d;
    return nullptr;
}

bool ViewsRegistry::WasShown(const IView* view) const {
    return std::any_of(_wasShown.begin(), _wasShown.end(), [view](auto& v) { return v.Get() == view; });
}

void ViewsRegistry::RegisterView(IView& view, ShowOption option, OverlapOption overlap) {
    if (Registration(&view)) {
        engine::Debug::LogError("[VIEW]: This view already registered!");
        return;
    }
    _data.push_back({&view, option, overlap});
}

void ViewsRegistry::UnregisterView(IView& view) {
    auto it = std::find_if(_data.begin(), _data.end(), [&](auto& d) { return d.View.Get() == &view; });
    if (it == _data.end()) {
        engine::Debug::LogError("[VIEW]: This view not have been registered!");
        return;
    }
    // Stack entries are copies, so a view already open keeps its options after this.
    _data.erase(it);
}

IView* ViewsRegistry::GetCurrent() const {
    // An empty stack means the main view is current. A view shown without being kept on the stack
    // never becomes current.
    return _stack.empty() ? _main.Get() : _stack.back().View.Get();
}

void ViewsRegistry::ApplyShowOption(ShowOption option, int order) {
    IView* top = _topPanel.Get();
    if (!top) return;
    if (option == ShowOption::ShowTopPanel) {
        top->Show();
        // With the view at index 3 the panel is asked for index 4, to draw just above it.
        top->SetOrder(order + 1);
    } else if (option == ShowOption::HideTopPanel) {
        top->Hide();
    }
}

std::function<void()> ViewsRegistry::HideEntry(const ViewData& entry) {
    IView* view = entry.View.Get();
    if (view) view->Hide();
    // References to views that are gone are dropped in the same pass.
    std::erase_if(_wasShown, [view](auto& v) { return v.Get() == view || !v; });
    for (const ViewWithAction& a : _actions)
        if (a.IsMatch(view)) return a.OnHideAction;
    return nullptr;
}

void ViewsRegistry::RunNextFrame(std::function<void()> action) {
    // Waiting a frame lets the current navigation finish before the action changes the stack
    // again.
    engine::rx::AddTo(engine::rx::NextFrame().Subscribe([action](const int64_t&) { action(); }), *this);
}

void ViewsRegistry::HandOver(const ViewData& entry, OverlapOption previous) {
    IView* view = entry.View.Get();
    if (!view) return;
    // A view opened with Hold left the one beneath shown, so a refresh is enough; otherwise that
    // one was minimised and must be shown again.
    if (previous == OverlapOption::Hold)
        view->Refresh();
    else
        view->Show();
    ApplyShowOption(entry.Show, view->Order());
}

void ViewsRegistry::FocusOnMain() {
    IView* main = _main.Get();
    if (!main) return;
    main->Refresh();
    ApplyShowOption(ShowOption::ShowTopPanel, main->Order());
    if (_actionsOnBackHome.empty()) return;
    // One waiting action runs per return home, oldest first. It is moved out and erased before the
    // call because it may open a view or change this list itself.
    auto action = std::move(_actionsOnBackHome.front().action);
    _actionsOnBackHome.erase(_actionsOnBackHome.begin());
    action();
}

void ViewsRegistry::ShowMain() {
    while (!_stack.empty()) {
        ViewData entry = _stack.back();
        // Popped before Hide, since hiding raises events whose listeners may navigate and should
        // not find this entry on top.
        _stack.pop_back();
        // Hidden directly instead of through HideEntry, so actions waiting for this view's hide do
        // not run on the way home.
        if (IView* view = entry.View.Get()) view->Hide();
        std::erase_if(_wasShown, [&](auto& v) { return v.Get() == entry.View.Get() || !v; });
    }
    FocusOnMain();
}

void ViewsRegistry::ShowPrev() {
    OverlapOption previous = OverlapOption::Hold;
    if (!_stack.empty()) {
        ViewData entry = _stack.back();
        _stack.pop_back();
        std::function<void()> action = HideEntry(entry);
        previous = entry.Overlap;
        // Unlike in BackTo, the view beneath is still handed over to in this frame, and the action
        // follows in the next.
        if (action) RunNextFrame(std::move(action));
    }
    if (_stack.empty())
        FocusOnMain();
    else
        HandOver(_stack.back(), previous);
}

void ViewsRegistry::BackTo(IView& view) {
    OverlapOption previous = OverlapOption::Hold;
    while (!_stack.empty() && _stack.back().View.Get() != &view) {
        ViewData entry = _stack.back();
        _stack.pop_back();
        std::function<void()> action = HideEntry(entry);
        // The last value kept belongs to the entry directly above the target. With A, B (Hold) and
        // C (not Hold) on the stack, going back to A ends with Hold, so A is only refreshed.
        previous = entry.Overlap;
        if (action) {
            RunNextFrame(std::move(action));
            return;  // the action decides what comes next
        }
    }
    if (!_stack.empty()) HandOver(_stack.back(), previous);
}

void ViewsRegistry::ShowNext(IView& view, bool keepInStack) {
    if (&view == _main.Get()) ShowMain();
    if (&view == _topPanel.Get())
        if (IView* current = GetCurrent()) ApplyShowOption(ShowOption::ShowTopPanel, current->Order());
    if (WasShown(&view)) {
        // A view already on the stack is returned to, not pushed a second time; if it is on top,
        // it is just refreshed.
        BackTo(view);
        return;
    }
    const ViewData* registration = Registration(&view);
    if (!registration) {
        view.Show();
        engine::Debug::LogWarning("[VIEW]: This view not have been registered!");
        return;
    }
    // Copied because the calls below run view code that may register views and move the elements
    // of _data.
    const ViewData entry = *registration;
    if (IView* current = GetCurrent()) {
        if (entry.Overlap == OverlapOption::Hold)
            current->OnOverlap();
        else
            current->Minimize();
    }
    if (keepInStack) {
        // Pushed before Show, so a Shown listener already finds this view as the current one.
        _stack.push_back(entry);
        _wasShown.push_back(&view);
    }
    view.Show();
    ApplyShowOption(entry.Show, view.Order());
}

engine::rx::DisposablePtr ViewsRegistry::ScheduleShowingOnHomecoming(IView& viewToShow, float delay) {
    engine::Ref<IView> target(&viewToShow);
    engine::Ref<ViewsRegistry> self(this);
    auto action = [self, target, delay] {
        auto show = [self, target] {
            if (self && target) self->ShowNext(*target, true);
        };
        if (delay > 0) {
            if (self) engine::rx::AddTo(foundation::Executable::Delay(delay, show), *self);
        } else {
            show();
        }
    };
    // Already home: the action runs now, and the empty disposable returned has nothing to cancel.
    // Any delay counts from here, otherwise from the homecoming.
    if (GetCurrent() == _main.Get()) {
        action();
        return engine::rx::Disposable::Empty();
    }
    // The id finds the entry wherever it has moved in the list; once the action has run, disposing
    // finds nothing.
    const uint64_t id = ++_nextActionId;
    _actionsOnBackHome.push_back({id, action});
    return engine::rx::Disposable::Create([self, id] {
        if (self) std::erase_if(self->_actionsOnBackHome, [id](auto& a) { return a.id == id; });
    });
}

engine::rx::DisposablePtr ViewsRegistry::SchedultShowingOnHide(IView& hideWaiting, IView& showTarget) {
    engine::Ref<IView> target(&showTarget);
    engine::Ref<ViewsRegistry> self(this);
    // Fires when ShowPrev or BackTo hides the awaited view through HideEntry; a direct Hide on the
    // view does not trigger it.
    _actions.push_back({&hideWaiting, [self, target] {
                            if (self && target) self->ShowNext(*target, true);
                        }});
    engine::Ref<IView> waiting(&hideWaiting);
    return engine::rx::Disposable::Create([self, waiting] {
        if (!self) return;
        auto& actions = self->_actions;
        auto it =
            std::find_if(actions.begin(), actions.end(), [&](auto& a) { return a.IsMatch(waiting.Get()); });
        if (it != actions.end()) actions.erase(it);
    });
}

}  // namespace game::screens
