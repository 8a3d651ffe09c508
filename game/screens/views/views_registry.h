// A stack-based navigator between registered views: a main view, views opened over it, an optional top
// panel kept above the current view, and actions to run on the way back.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/rx/disposable.h"
#include "game/screens/views/i_view.h"

namespace game::screens {

// What happens to the top panel when a view becomes current.
enum class ShowOption { None = 0, ShowTopPanel = 1, HideTopPanel = 2 };
// What happens to the view below when one opens over it: Hold keeps it shown (it is told OnOverlap),
// Hide minimises it.
enum class OverlapOption { Hold = 0, Hide = 1 };

class ViewsRegistry : public engine::Component {
public:
    struct ViewData {
        engine::Ref<IView> View;
        ShowOption Show = ShowOption::None;
        OverlapOption Overlap = OverlapOption::Hold;
    };
    // Equal when they name the same view (the action is not compared).
    struct ViewWithAction {
        engine::Ref<IView> View;
        std::function<void()> OnHideAction;
        bool IsMatch(const IView* view) const { return View.Get() == view; }
        bool operator==(const ViewWithAction& o) const { return View.Get() == o.View.Get(); }
    };

    static void GoHome();
    static void GoBack();
    static void GoForward(IView& view);
    static ViewsRegistry* Instance() { return _instance.Get(); }

    // Makes this the registry the static operations reach.
    void Initialize();
    void SetAsMain(IView& view) { _main = &view; }
    void SetAsTopPanel(IView& view) { _topPanel = &view; }
    // A view registered already is refused with an error line ("[VIEW]: This view already registered!").
    void RegisterView(IView& view, ShowOption option, OverlapOption overlap);
    void UnregisterView(IView& view);
    // The view on top of the stack, or the main view.
    IView* GetCurrent() const;
    const std::vector<ViewData>& Stack() const { return _stack; }

    void ShowMain();
    void ShowPrev();
    void BackTo(IView& view);
    void ShowNext(IView& view, bool keepInStack);

    // Shows the view (after `delay` seconds of game time when above 0) when the main view is current
    // now, or the next time it becomes current; disposing the handle cancels a wait not yet run.
    engine::rx::DisposablePtr ScheduleShowingOnHomecoming(IView& viewToShow, float delay);
    // Shows showTarget every time the registry hides hideWaiting, until the handle is disposed.
    engine::rx::DisposablePtr SchedultShowingOnHide(IView& hideWaiting, IView& showTarget);

private:
    const ViewData* Registration(const IView* view) const;
    bool WasShown(const IView* view) const;
    void ApplyShowOption(ShowOption option, int order);
    // Hides a stacked entry and returns the action bound to its hiding (null for none).
    std::function<void()> HideEntry(const ViewData& entry);
    void HandOver(const ViewData& entry, OverlapOption previous);
    void FocusOnMain();
    void RunNextFrame(std::function<void()> action);

    static engine::Ref<ViewsRegistry> _instance;

    std::vector<ViewData> _data;
    std::vector<ViewData> _stack;  // most recent last
    std::vector<engine::Ref<IView>> _wasShown;
    engine::Ref<IView> _main, _topPanel;
    struct HomecomingAction {
        uint64_t id;
        std::function<void()> action;
    };
    std::vector<HomecomingAction> _actionsOnBackHome;
    std::vector<ViewWithAction> _actions;
    uint64_t _nextActionId = 0;
};

}  // namespace game::screens
