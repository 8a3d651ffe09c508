// Order of the phases within a frame, fixed steps and the time scale.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// Steps the engine by chosen deltas and checks which phases run, in which order and with what
// clock values. Hooks registered by phase and order, and a component that logs its own callbacks,
// write into the fixture's journal or into local variables, which are compared after Frames
// returns. Time left over from fixed steps carries into the next frame, so the frames of one test
// are not independent of each other.
class FrameTest : public testsupport::EngineTest {
protected:
    std::vector<std::string> journal;
};

// Shares the journal with the hooks through a pointer, so that component callbacks and hooks
// interleave in one list; the journal must outlive the component.
struct Phases : Component {
    std::vector<std::string>* journal;
    explicit Phases(std::vector<std::string>* j) : journal(j) {}
    void FixedUpdate() override { journal->push_back("FixedUpdate"); }
    void Update() override { journal->push_back("Update"); }
    void LateUpdate() override { journal->push_back("LateUpdate"); }
};

TEST_F(FrameTest, PhasesRunInOrderWithSeveralFixedStepsAtALargeDelta) {
    engine->AddHook({Phase::Input, 0}, [&] { journal.push_back("Input"); });
    engine->AddHook({Phase::FixedStep, 0}, [&] { journal.push_back("FixedHook"); });
    engine->AddHook({Phase::Physics, 0}, [&] { journal.push_back("Physics"); });
    engine->AddHook({Phase::Update, 0}, [&] { journal.push_back("UpdateHook"); });
    engine->AddHook({Phase::LateUpdate, 0}, [&] { journal.push_back("LateHook"); });
    engine->AddHook({Phase::Render, 0}, [&] { journal.push_back("Render"); });
    engine->AddHook({Phase::EndOfFrame, 0}, [&] { journal.push_back("End"); });
    bool inFrameAtInput = false, inFrameAtEnd = false;
    // Orders -1 and 1 place these two before and after the order 0 hooks of their phases, so they
    // sample the very edges of the frame.
    engine->AddHook({Phase::Input, -1}, [&] { inFrameAtInput = engine->IsInFrame(); });
    engine->AddHook({Phase::EndOfFrame, 1}, [&] { inFrameAtEnd = engine->IsInFrame(); });
    GameObject::Create("p")->AddComponent<Phases>(&journal);

    Frames(1, 0.05f);  // two whole fixed steps of 0.02 s
    // Fixed hooks come before the components' FixedUpdate, but the Update and LateUpdate hooks
    // come after the components.
    std::vector<std::string> expected{"Input",       "FixedHook", "FixedUpdate", "Physics",    "FixedHook",
                                      "FixedUpdate", "Physics",   "Update",      "UpdateHook", "LateUpdate",
                                      "LateHook",    "Render",    "End"};
    EXPECT_EQ(journal, expected);
    // A frame runs from the first hook of its input to the last of its end.
    EXPECT_TRUE(inFrameAtInput);
    EXPECT_TRUE(inFrameAtEnd);
    EXPECT_FALSE(engine->IsInFrame());

    journal.clear();
    Frames(1, 0.005f);  // 0.01 + 0.005 carried: no whole step yet
    EXPECT_EQ(journal, (std::vector<std::string>{"Input", "Update", "UpdateHook", "LateUpdate", "LateHook",
                                                 "Render", "End"}));
}

TEST_F(FrameTest, HooksRunByOrderThenRegistration) {
    engine->AddHook({Phase::Update, 300}, [&] { journal.push_back("timers"); });
    engine->AddHook({Phase::Update, 100}, [&] { journal.push_back("streams-a"); });
    engine->AddHook({Phase::Update, 100}, [&] { journal.push_back("streams-b"); });
    Frames(1);
    // Order decides first, so 300 runs last although it was registered first; the equal 100s keep
    // their registration order.
    EXPECT_EQ(journal, (std::vector<std::string>{"streams-a", "streams-b", "timers"}));
}

TEST_F(FrameTest, HookAddedDuringItsPhaseFirstRunsNextPass) {
    bool added = false;
    engine->AddHook({Phase::Update, 0}, [&] {
        journal.push_back("first");
        if (!added) {
            added = true;
            engine->AddHook({Phase::Update, 0}, [&] { journal.push_back("second"); });
        }
    });
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"first"}));
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "first", "second"}));
}

TEST_F(FrameTest, SixtyHertzFramesGiveFixedStepsAtFiftyHertz) {
    int steps = 0;
    engine->AddHook({Phase::Physics, 0}, [&] { ++steps; });
    Frames(60);
    EXPECT_EQ(steps, 50);
}

TEST_F(FrameTest, TimeScaleHalvesScaledTimeAndFixedStepsButNotRealTime) {
    int steps = 0;
    engine->AddHook({Phase::Physics, 0}, [&] { ++steps; });
    Time::SetTimeScale(0.5f);
    Frames(100, 0.02f);
    // 100 frames of 0.02 s make 2 s of real time and 1 s of scaled time, and 1 / 0.02 gives 50
    // steps: the step length itself is not scaled.
    EXPECT_EQ(steps, 50);
    EXPECT_NEAR(Time::Elapsed(), 1.0, 1e-4);
    EXPECT_NEAR(Time::UnscaledElapsed(), 2.0, 1e-4);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.01f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.02f);
    EXPECT_EQ(Time::FrameCount(), 100);
}

TEST_F(FrameTest, DeltaIsClampedToTheMaximum) {
    Frames(1, 5.0f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 1.0f / 3.0f);
}

TEST_F(FrameTest, FixedStepSeesFixedDelta) {
    float seen = -1;
    engine->AddHook({Phase::FixedStep, 0}, [&] { seen = Time::DeltaTime(); });
    // A frame of 0.03 s holds one step of 0.02 s; the hook must read the step's length, not the
    // frame's.
    Frames(1, 0.03f);
    EXPECT_FLOAT_EQ(seen, 0.02f);
}

TEST_F(FrameTest, PostedWorkRunsOnTheNextUpdate) {
    int ran = 0;
    // Joining first makes sure the work is queued before the frame and that reading ran does not
    // race with the thread.
    std::thread([&] { engine->PostToMainThread([&] { ++ran; }); }).join();
    EXPECT_EQ(ran, 0);
    Frames(1);
    EXPECT_EQ(ran, 1);
}

}  // namespace
