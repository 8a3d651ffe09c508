// The stack navigator: registrations, overlaps, going back, the top panel and actions on the way home.
#include "game/screens/views/views_registry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/screens/views/simple_view.h"
#include "support/engine_fixture.h"

namespace {

using namespace game::screens;
using engine::GameObject;

// One log shared by the views, so that a test sees the order of hooks across different views. It
// points into the running fixture and is null between tests; the hooks dereference it unchecked,
// so they may only run while a fixture is alive.
std::vector<std::string>* g_log = nullptr;

// Each hook writes the view's name and the event, so an expected line reads "a show" or "top
// hide".
class LoggedView : public SimpleView {
public:
    void Refresh() override { g_log->push_back(Name() + " refresh"); }
    void OnOverlap() override { g_log->push_back(Name() + " overlap"); }

protected:
    void OnShown() override { g_log->push_back(Name() + " show"); }
    void OnHiden() override { g_log->push_back(Name() + " hide"); }
    void OnMinimized() override { g_log->push_back(Name() + " minimize"); }
};

class ViewsRegistryTest : public testsupport::EngineTest {
public:
    // The log pointer is set before the views exist, because their hooks may write to it from then
    // on.
    ViewsRegistryTest() {
        g_log = &log;
        GameObject* parent = GameObject::Create("views");
        // V(0) is main, V(1) top, V(2) a, V(3) b and V(4) c, so the tests' indices depend on this
        // order. The fourth index, c, is left unregistered on purpose.
        for (const char* name : {"main", "top", "a", "b", "c"}) {
            GameObject* go = GameObject::Create(name, &parent->GetTransform());
            auto* v = go->AddComponent<LoggedView>();
            v->SetName(name);
            v->Reset();
            views.push_back(v);
        }
        registry = GameObject::Create("registry")->AddComponent<ViewsRegistry>();
        registry->Initialize();
        registry->SetAsMain(*views[0]);
        registry->SetAsTopPanel(*views[1]);
        // With Hold the view below only gets "overlap"; with Hide, as for b, it gets "minimize".
        // HideTopPanel adds "top hide" after the view's own show, while None adds nothing.
        registry->RegisterView(*views[2], ShowOption::HideTopPanel, OverlapOption::Hold);
        registry->RegisterView(*views[3], ShowOption::None, OverlapOption::Hide);
        // Drops whatever the setup wrote, so each test starts from an empty log.
        log.clear();
    }
    ~ViewsRegistryTest() override { g_log = nullptr; }
    LoggedView& V(int i) { return *views[static_cast<size_t>(i)]; }

    std::vector<std::string> log;
    std::vector<LoggedView*> views;
    ViewsRegistry* registry;
};

using Lines = std::vector<std::string>;

TEST_F(ViewsRegistryTest, OpeningAndGoingBackFollowTheOverlapOptions) {
    ViewsRegistry::GoForward(V(2));  // holds main, hides the top panel
    EXPECT_EQ(log, (Lines{"main overlap", "a show", "top hide"}));
    log.clear();
    ViewsRegistry::GoForward(V(3));  // minimises a
    EXPECT_EQ(log, (Lines{"a minimize", "b show"}));
    EXPECT_EQ(registry->GetCurrent(), &V(3));
    log.clear();
    ViewsRegistry::GoBack();  // b had minimised a: a is shown again, and its option applies
    EXPECT_EQ(log, (Lines{"b hide", "a show", "top hide"}));
    log.clear();
    ViewsRegistry::GoBack();  // empty: main refreshed, the top panel above it
    EXPECT_EQ(log, (Lines{"a hide", "main refresh", "top show"}));
    EXPECT_EQ(V(1).Order(), V(0).Order() + 1);
    EXPECT_TRUE(registry->Stack().empty());
}

// Going forward to a view already in the stack unwinds to it: [a, b] becomes [a], with the same
// log lines as one step back from b.
TEST_F(ViewsRegistryTest, AViewOnTheStackIsReturnedToNotPushedAgain) {
    ViewsRegistry::GoForward(V(2));
    ViewsRegistry::GoForward(V(3));
    log.clear();
    ViewsRegistry::GoForward(V(2));
    EXPECT_EQ(log, (Lines{"b hide", "a show", "top hide"}));
    EXPECT_EQ(registry->Stack().size(), 1u);
    ViewsRegistry::GoHome();
    EXPECT_TRUE(registry->Stack().empty());
}

// The second registration asks for opposite options. Had it replaced the first, opening a would
// not have logged "main overlap" and "top hide".
TEST_F(ViewsRegistryTest, RegistrationMistakesAreLoggedAndUnregisteredViewsStillShow) {
    registry->RegisterView(V(2), ShowOption::ShowTopPanel, OverlapOption::Hide);
    EXPECT_TRUE(Log().Contains(engine::LogType::Error, "[VIEW]: This view already registered!"));
    ViewsRegistry::GoForward(V(2));  // the first options hold: main overlapped, the panel hidden
    EXPECT_EQ(log, (Lines{"main overlap", "a show", "top hide"}));
    log.clear();
    ViewsRegistry::GoForward(V(4));
    // A view without options leaves the one below alone: no line for a, and the stack still holds
    // just a.
    EXPECT_EQ(log, (Lines{"c show"}));
    EXPECT_TRUE(Log().Contains(engine::LogType::Warning, "[VIEW]: This view not have been registered!"));
    EXPECT_EQ(registry->Stack().size(), 1u);
    // The text is the same as for showing an unregistered view, but here it is an error and there
    // a warning.
    registry->UnregisterView(V(4));
    EXPECT_TRUE(Log().Contains(engine::LogType::Error, "[VIEW]: This view not have been registered!"));
}

TEST_F(ViewsRegistryTest, EachReturnHomeRunsOneWaitingShowAndHideActionsRunOnTheNextFrame) {
    ViewsRegistry::GoForward(V(2));
    auto first = registry->ScheduleShowingOnHomecoming(V(3), 0);
    auto second = registry->ScheduleShowingOnHomecoming(V(4), 0);
    auto cancelled = registry->ScheduleShowingOnHomecoming(V(4), 0);
    // Disposed before the return home, so its show never runs; otherwise the third step back would
    // open c again.
    cancelled->Dispose();
    log.clear();
    ViewsRegistry::GoBack();
    EXPECT_EQ(registry->GetCurrent(), &V(3));  // the first waiting show
    ViewsRegistry::GoBack();
    EXPECT_TRUE(registry->Stack().empty());  // c is not registered: shown, but not stacked
    EXPECT_TRUE(V(4).IsVisible());
    log.clear();
    // The stack is already empty here, yet going back still refreshes main and shows the top
    // panel.
    ViewsRegistry::GoBack();
    EXPECT_EQ(log, (Lines{"main refresh", "top show"}));  // nothing left to run

    // A view hidden by the registry opens another on the next frame, for as long as the action stays.
    auto onHide = registry->SchedultShowingOnHide(V(2), V(3));
    ViewsRegistry::GoForward(V(2));
    ViewsRegistry::GoBack();
    EXPECT_NE(registry->GetCurrent(), &V(3));
    Frames(2);
    EXPECT_EQ(registry->GetCurrent(), &V(3));
    onHide->Dispose();
    // Clears the b that the hide action opened, so the second round starts from main as the first
    // did.
    ViewsRegistry::GoHome();
    ViewsRegistry::GoForward(V(2));
    ViewsRegistry::GoBack();
    Frames(2);
    // With an empty stack the current view is main.
    EXPECT_EQ(registry->GetCurrent(), &V(0));
}

}  // namespace
