// Views through their visibility components: hooks and events, assignment, fades and pop-ins that give
// way to the next show or hide, the show timer and the view sound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tasks/completion_source.h"
#include "engine/tween/tweens.h"
#include "game/meta/icons.h"
#include "game/meta/showable.h"
#include "game/screens/views/animated_canvas_group_visibility.h"
#include "game/screens/views/animated_canvas_visibility.h"
#include "game/screens/views/assignable_view.h"
#include "game/screens/views/show_timer.h"
#include "game/screens/views/shower_view.h"
#include "game/screens/views/simple_view.h"
#include "game/screens/views/view_sound.h"
#include "tests/game/screens/screens_fixture.h"

namespace {

using namespace game::screens;
using engine::GameObject;

// Writes down every hook it gets.
class RecordingView : public AssignableView<std::string> {
public:
    std::vector<std::string> log;

protected:
    void OnShown() override { log.push_back("shown"); }
    void OnHiden() override { log.push_back("hiden"); }
    void OnMinimized() override { log.push_back("minimized"); }
    void OnAssign(const std::string& data) override {
        log.push_back("assign " + data + " data=" + Data() + " assigned=" + (IsAssigned() ? "yes" : "no"));
    }
};

class ViewsTest : public screenstest::ScreensTest {
public:
    // A dialog frame of the shared look: a fading canvas group whose window pops in.
    SimpleView* Dialog() {
        UiKit::DialogParts parts;
        return UiKit::MakeDialog<SimpleView>("Dialog", Root(), {400, 300}, "Title", parts);
    }
    static engine::ui::CanvasGroup& Group(SimpleView& v) {
        return *v.GetComponent<engine::ui::CanvasGroup>();
    }
};

TEST_F(ViewsTest, ShowHideAndMinimiseRunTheComponentThenTheHookThenTheEvent) {
    GameObject* go = GameObject::Create("view", &Root());
    auto* view = go->AddComponent<RecordingView>();
    view->Reset();  // no canvas or group: the object's active flag
    view->Shown += [&] { view->log.push_back("Shown event visible=" + std::to_string(view->IsVisible())); };
    view->Hiden += [&] { view->log.push_back("Hiden event visible=" + std::to_string(view->IsVisible())); };

    view->Assign("a");
    view->Assign("b");
    view->Show();
    view->Show();  // again: the hook and the event again
    view->Minimize();
    view->Hide();
    EXPECT_EQ(view->log,
              (std::vector<std::string>{"assign a data=a assigned=no", "assign b data=b assigned=yes",
                                        "shown", "Shown event visible=1", "shown", "Shown event visible=1",
                                        "minimized", "hiden", "Hiden event visible=0"}));
    EXPECT_FALSE(go->ActiveSelf());

    // A view without a visibility component says so once and neither shows nor tells anyone.
    Log().Clear();
    auto* bare = GameObject::Create("bare", &Root())->AddComponent<RecordingView>();
    bare->Show();
    bare->Hide();
    EXPECT_TRUE(bare->log.empty());
    EXPECT_EQ(Log().Count(engine::LogType::Error), 1);
}

TEST_F(ViewsTest, TheLatestShowOrHideOfAFadingDialogDecides) {
    struct Case {
        const char* name;
        std::vector<bool> calls;  // true: Show, false: Hide, one a frame
        bool shown;
    };
    const Case cases[] = {
        {"a hide right after a show", {true, false}, false},
        {"a show right after a hide", {false, true}, true},
        {"show, hide, show", {true, false, true}, true},
        {"a show while the hide fades", {true, false, false, true}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SimpleView* dialog = Dialog();
        auto& group = Group(*dialog);
        for (bool show : c.calls) {
            show ? dialog->Show() : dialog->Hide();
            Frames(1);
        }
        Seconds(1);
        EXPECT_EQ(dialog->IsVisible(), c.shown);
        EXPECT_FLOAT_EQ(group.Alpha(), c.shown ? 1 : 0);
        EXPECT_EQ(group.Interactable(), c.shown);
        EXPECT_EQ(group.BlocksRaycasts(), c.shown);
        engine::Object::Destroy(dialog->GetGameObject());
        Frames(1);
    }
}

TEST_F(ViewsTest, AFadingDialogBlocksAtOnceWorksAtTheEndAndNeverStaysInTheWay) {
    SimpleView* dialog = Dialog();
    auto& group = Group(*dialog);
    dialog->Show();
    EXPECT_TRUE(group.BlocksRaycasts());  // nothing below reacts while it comes up
    EXPECT_FALSE(group.Interactable());   // its own buttons wait for the end of the fade
    Frames(2);
    EXPECT_TRUE(dialog->IsVisible());
    Seconds(0.6f);
    EXPECT_TRUE(group.Interactable());

    dialog->Hide();
    EXPECT_FALSE(group.Interactable());  // its buttons stop at once
    Frames(3);
    EXPECT_TRUE(dialog->IsVisible());  // still fading out
    // Whatever stops the fade, the dialog ends hidden and lets pointers through.
    engine::tween::Tweens::KillAll();
    EXPECT_FALSE(group.BlocksRaycasts());
    EXPECT_FLOAT_EQ(group.Alpha(), 0);
    EXPECT_FALSE(dialog->IsVisible());

    // Without a part that pops in it only fades.
    auto* visibility = dialog->GetComponent<AnimatedCanvasGroupVisibility>();
    visibility->SetScaleTarget(nullptr);
    dialog->GetTransform().Find("Window")->SetLocalScale({0.5f, 0.5f, 1});
    dialog->Show();
    Seconds(1);
    EXPECT_EQ(dialog->GetTransform().Find("Window")->LocalScale().x, 0.5f);
    EXPECT_FLOAT_EQ(group.Alpha(), 1);
}

TEST_F(ViewsTest, AnAnimatedCanvasShowsAtOnceAndHidesWhenItsShrinkEnds) {
    GameObject* go = UiKit::Centered("popup", Root(), {0, 0}, {200, 200});
    auto* sub = go->AddComponent<engine::ui::Canvas>();
    auto* view = go->AddComponent<SimpleView>();
    view->Reset();  // a canvas: its switch
    view->AddAnimation();
    auto* visibility = view->GetComponent<AnimatedCanvasVisibility>();
    ASSERT_NE(visibility, nullptr);
    ASSERT_EQ(view->GetVisibilityComponent(), visibility);
    Frames(1);  // the plain one it replaced is gone

    view->Show();
    EXPECT_TRUE(sub->Enabled());
    EXPECT_EQ(go->GetTransform().LocalScale().x, 0);  // from the hidden size
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(go->GetTransform().LocalScale().x, 1);

    view->Hide();
    Seconds(0.3f);
    EXPECT_TRUE(view->IsVisible());  // shrinking
    view->Show();                    // stops the shrink and its switch-off
    Seconds(1);
    EXPECT_TRUE(sub->Enabled());
    EXPECT_FLOAT_EQ(go->GetTransform().LocalScale().x, 1);
    view->Hide();
    Seconds(0.6f);
    EXPECT_FALSE(view->IsVisible());

    // A shrink stopped by anything but a show still switches the canvas off.
    view->Show();
    Seconds(0.6f);
    view->Hide();
    Frames(3);
    engine::tween::Tweens::KillAll();
    EXPECT_FALSE(sub->Enabled());
}

TEST_F(ViewsTest, AShowTimerHidesAfterTheLatestShowAndNothingRunsOnceItIsGone) {
    SimpleView* dialog = Dialog();
    auto* timer = dialog->GetGameObject().AddComponent<ShowTimer>();
    timer->SetView(*dialog);
    dialog->Show();
    Seconds(2);
    dialog->Show();
    Seconds(2.2f);
    EXPECT_TRUE(dialog->IsVisible());  // 4.2 s after the first show, 2.2 after the second
    Seconds(0.7f);
    EXPECT_FALSE(dialog->IsVisible());

    dialog->Show();
    engine::Object::Destroy(timer);
    Seconds(3);
    EXPECT_TRUE(dialog->IsVisible());
}

TEST_F(ViewsTest, AViewSoundPlaysOnShowAndAfterItsDelayOnHide) {
    SimpleView* dialog = Dialog();
    auto* sound = dialog->GetGameObject().AddComponent<ViewSound>();
    sound->SetDef({.hideSoundDelay = 0.5f});
    sound->SetView(*dialog);
    dialog->Show();
    Frames(1);
    EXPECT_EQ(Played("ScreenShow"), 1);
    dialog->Hide();
    Seconds(0.4f);
    EXPECT_EQ(Played("ScreenHide"), 0);
    Seconds(0.2f);
    EXPECT_EQ(Played("ScreenHide"), 1);

    // A delayed sound of a sound component that has gone never plays.
    dialog->Show();
    dialog->Hide();
    engine::Object::Destroy(sound);
    Seconds(1);
    EXPECT_EQ(Played("ScreenHide"), 1);
}

TEST_F(ViewsTest, AShowerViewShowsTheTextAtOnceAndTheIconWhenItArrives) {
    GameObject* go = UiKit::Centered("Prize", Root(), {0, 0}, {200, 200});
    GameObject* iconGo = UiKit::Centered("Icon", go->GetTransform(), {0, 20}, {100, 100});
    UiKit::AddImage(*iconGo, nullptr);
    GameObject* textGo = UiKit::Centered("Info", go->GetTransform(), {0, -70}, {200, 50});
    UiKit::AddLabel(*textGo, "", 30);
    auto* view = go->AddComponent<ShowerView>();
    view->Reset();  // the object's active flag; the first image and text below it
    ASSERT_EQ(view->IconImage(), iconGo->GetComponent<engine::ui::Image>());
    ASSERT_EQ(view->InfoText(), textGo->GetComponent<engine::ui::Text>());

    engine::tasks::CompletionSource<game::meta::Icon> slow;
    auto gold = std::make_shared<game::meta::Showable>(
        [slow] { return slow.Task(); }, [](const std::any&) { return std::string("10 Gold"); });
    view->Show(gold);
    EXPECT_EQ(view->InfoText()->GetText(), "10 Gold");
    EXPECT_EQ(view->IconImage()->GetSprite(), nullptr);
    slow.TrySetResult(game::meta::Icons::Find("Gold"));
    EXPECT_EQ(view->IconImage()->GetSprite(), game::meta::Icons::Find("Gold"));
    EXPECT_TRUE(view->IsVisible());

    // An icon that arrives after its view has gone goes nowhere.
    engine::tasks::CompletionSource<game::meta::Icon> late;
    view->Show(std::make_shared<game::meta::Showable>([late] { return late.Task(); },
                                                      [](const std::any&) { return std::string("Keys"); }));
    engine::Object::Destroy(go);
    Frames(1);
    late.TrySetResult(game::meta::Icons::Find("Keys"));
}

}  // namespace
