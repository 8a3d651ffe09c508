// Pointer routing: the topmost enabled target, handlers up the hierarchy, drags, clicks.
#include "engine/platform/event_system.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/platform/input_system.h"
#include "engine/platform/pointer_area.h"
#include "support/engine_fixture.h"
#include "tests/engine/platform/platform_fakes.h"

namespace {

using namespace engine;
using namespace engine::platform;
using T = PlatformEvent::Type;

// Feeds scripted pointer events through InputSystem and compares the exact calls that reach
// handlers. The constructor installs a queued backend and keeps a share of its queue, so tests can
// schedule events by frame number after the backend has been moved away. Area builds a target
// whose recorder appends each call to the shared log. A test first sets up areas and events, then
// runs Frames, then compares the log, so the order of calls within a frame is checked as well.
class EventSystemTest : public testsupport::EngineTest {
public:
    EventSystemTest() {
        auto p = std::make_unique<testsupport::QueuedPlatform>();
        queue = p->queue;
        engine->Service<InputSystem>().SetBackend(std::move(p));
    }
    // A screen area with a recorder, optionally without handlers of its own.
    GameObject* Area(const std::string& tag, int order, Rect area = {0, 0, 1, 1}, bool handlers = true) {
        GameObject* go = GameObject::Create(tag);
        auto* a = go->AddComponent<PointerArea>();
        a->SetSortingOrder(order);
        a->SetArea(area);
        // Without a recorder the object is still a target for the pointer but has nothing to call.
        if (handlers) {
            auto* r = go->AddComponent<testsupport::PointerRecorder>();
            r->log = &log;
            r->tag = tag;
        }
        return go;
    }
    void Pointer(int frame, T type, Vector2 p, int id = 0) {
        (*queue)[frame].push_back(PlatformEvent::Pointer(type, id, p));
    }
    // The release is queued one frame after the press, so a tap needs two frames to run.
    void Tap(int frame, Vector2 p) {
        Pointer(frame, T::PointerDown, p);
        Pointer(frame + 1, T::PointerUp, p);
    }

    // Events keyed by the frame in which they are delivered; the tests count frames from 1.
    std::shared_ptr<std::map<int, std::vector<PlatformEvent>>> queue;
    std::vector<std::string> log;
};

TEST_F(EventSystemTest, ThePressGoesToTheTopmostEnabledTarget) {
    struct Case {
        const char* name;
        std::function<void(EventSystemTest&)> setup;
        const char* expectedDown;  // tag of the object that gets the press, or "" for none
    };
    const Case cases[] = {
        {"higher order wins",
         [](EventSystemTest& t) {
             t.Area("low", 0);
             t.Area("high", 5);
         },
         "high"},
        {"order beats creation",
         [](EventSystemTest& t) {
             t.Area("high", 5);
             t.Area("low", 0);
         },
         "high"},
        {"equal order: the later one",
         [](EventSystemTest& t) {
             t.Area("first", 1);
             t.Area("second", 1);
         },
         "second"},
        {"disabled area is skipped",
         [](EventSystemTest& t) {
             t.Area("low", 0);
             t.Area("high", 5)->GetComponent<PointerArea>()->SetEnabled(false);
         },
         "low"},
        {"inactive object is skipped",
         [](EventSystemTest& t) {
             t.Area("low", 0);
             t.Area("high", 5)->SetActive(false);
         },
         "low"},
        {"outside the area",
         [](EventSystemTest& t) {
             t.Area("low", 0);
             // The area is given in fractions of the screen: this one starts at half the height,
             // so the press at y 100 misses it and falls to "low".
             t.Area("top-half", 5, {0, 0.5f, 1, 0.5f});
         },
         "low"},
        {"a target without handlers blocks",
         [](EventSystemTest& t) {
             t.Area("low", 0);
             // The press stops at the topmost target even though nothing there handles it; it is
             // not passed on to "low".
             t.Area("blocker", 5, {0, 0, 1, 1}, false);
         },
         ""},
        {"disabled handler is not called",
         [](EventSystemTest& t) {
             t.Area("only", 0)->GetComponent<testsupport::PointerRecorder>()->SetEnabled(false);
         },
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The old engine is destroyed before the next is built, so two never exist at once. A new
        // one also starts its frame count afresh, which lets every case press in frame 1.
        engine.reset();
        engine = std::make_unique<Engine>();
        auto p = std::make_unique<testsupport::QueuedPlatform>();
        // The new backend has its own queue; events put in the old one would never be delivered.
        queue = p->queue;
        engine->Service<InputSystem>().SetBackend(std::move(p));
        log.clear();
        c.setup(*this);
        Pointer(1, T::PointerDown, {100, 100});
        Frames(1);
        if (*c.expectedDown)
            EXPECT_EQ(log, (std::vector<std::string>{std::string(c.expectedDown) +
                                                     " 1 down p0 100,100 d0,0 from 100,100"}));
        else
            EXPECT_TRUE(log.empty()) << log.front();
    }
}

TEST_F(EventSystemTest, HandlersAreFoundUpTheHierarchy) {
    GameObject* parent = GameObject::Create("parent");
    auto* r = parent->AddComponent<testsupport::PointerRecorder>();
    r->log = &log;
    r->tag = "parent";
    // The child has the area but no recorder, so the calls must climb to the parent.
    GameObject* child = GameObject::Create("child", &parent->GetTransform());
    child->AddComponent<PointerArea>();
    Tap(1, {10, 10});
    Frames(2);
    // On release, up comes before click, both in frame 2.
    EXPECT_EQ(log, (std::vector<std::string>{"parent 1 down p0 10,10 d0,0 from 10,10",
                                             "parent 2 up p0 10,10 d0,0 from 10,10",
                                             "parent 2 click p0 10,10 d0,0 from 10,10"}));
}

TEST_F(EventSystemTest, DragStartsPastTheThresholdAndCancelsTheClick) {
    Area("pad", 0);
    Pointer(1, T::PointerDown, {100, 100});
    Pointer(2, T::PointerMove, {105, 100});  // under the 10-pixel threshold: no drag yet
    // Now 12 pixels from the press, past the threshold of 10, so begin and the first drag both
    // arrive in this frame.
    Pointer(3, T::PointerMove, {112, 100});
    Pointer(4, T::PointerMove, {130, 90});
    Pointer(5, T::PointerUp, {130, 90});
    Frames(5);
    // An entry reads as tag, frame, call, pointer id, position, delta and press position. The
    // delta is taken from the previous event, not from the press: frame 3 gives 112 - 105 = 7, and
    // frame 4 gives 130 - 112 = 18 and 90 - 100 = -10. After a drag the release gives up and then
    // end, with no click.
    EXPECT_EQ(log, (std::vector<std::string>{
                       "pad 1 down p0 100,100 d0,0 from 100,100",
                       "pad 3 begin p0 112,100 d7,0 from 100,100",
                       "pad 3 drag p0 112,100 d7,0 from 100,100",
                       "pad 4 drag p0 130,90 d18,-10 from 100,100",
                       "pad 5 up p0 130,90 d0,0 from 100,100",
                       "pad 5 end p0 130,90 d0,0 from 100,100",
                   }));
}

TEST_F(EventSystemTest, ClickNeedsTheReleaseOverTheSameTarget) {
    Area("left", 0, {0, 0, 0.5f, 1});
    Area("right", 0, {0.5f, 0, 0.5f, 1});
    // The move is 300 pixels, so at the default threshold a drag would cancel the click and hide
    // the rule under test.
    EventSystem::Current().SetDragThreshold(1000);  // keep it a press, not a drag
    Pointer(1, T::PointerDown, {100, 100});
    Pointer(2, T::PointerMove, {400, 100});
    Pointer(3, T::PointerUp, {400, 100});
    Frames(3);
    // The release goes to "left", which took the press, though the pointer is over "right";
    // neither gets a click.
    EXPECT_EQ(log, (std::vector<std::string>{"left 1 down p0 100,100 d0,0 from 100,100",
                                             "left 3 up p0 400,100 d0,0 from 100,100"}));
}

TEST_F(EventSystemTest, PointersAreIndependentAndAnInactiveTargetGetsNoMore) {
    GameObject* pad = Area("pad", 0);
    // Both pointers press the same pad in one frame and are told apart only by their id.
    Pointer(1, T::PointerDown, {10, 10}, 0);
    Pointer(1, T::PointerDown, {300, 300}, 1);
    Pointer(2, T::PointerUp, {300, 300}, 1);
    // A move of 40 pixels would start a drag on an active pad.
    Pointer(3, T::PointerMove, {50, 10}, 0);
    Frames(2);
    // Done between frames 2 and 3, so pointer 0 is still pressed when its target goes inactive,
    // and its move must leave no entry.
    pad->SetActive(false);
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{
                       "pad 1 down p0 10,10 d0,0 from 10,10", "pad 1 down p1 300,300 d0,0 from 300,300",
                       "pad 2 up p1 300,300 d0,0 from 300,300", "pad 2 click p1 300,300 d0,0 from 300,300"}));
}

}  // namespace
