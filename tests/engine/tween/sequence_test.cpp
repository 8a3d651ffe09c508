// Sequences: placement of items on the timeline, the order they run in, kills.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "support/engine_fixture.h"

using namespace engine;
using namespace engine::tween;

namespace {

// Plays sequences frame by frame and compares a journal of what started and ended, and when, with
// the planned timeline. Step makes a tween that writes its name and the current frame number to
// the journal, and Run advances that number together with the engine. Tests that use the journal
// therefore have to move time through Run, or the recorded numbers would fall behind. The
// remaining checks look at handles, durations and the values the tweens wrote.
class SequenceTest : public testsupport::EngineTest {
protected:
    // A tween of its own float that journals its start and end with the frame number.
    Tween Step(const std::string& name, float duration) {
        // The float lives on the heap because the lambdas keep its address, and the vector may
        // move its elements when it grows.
        values.push_back(std::make_unique<float>(0));
        float* v = values.back().get();
        return Tweens::To<float>([v] { return *v; }, [v](float x) { *v = x; }, 1, duration)
            .OnPlay([this, name] { journal.push_back(name + "+" + std::to_string(frame)); })
            .OnComplete([this, name] { journal.push_back(name + "-" + std::to_string(frame)); });
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Counted up before the frame runs, so callbacks fired during that frame record its
            // number.
            ++frame;
            Frames(1, 0.1f);
        }
    }
    std::vector<std::unique_ptr<float>> values;
    std::vector<std::string> journal;
    int frame = 0;
};

TEST_F(SequenceTest, ItemsRunWhereTheyArePlaced) {
    auto seq = Tweens::CreateSequence()
                   .Append(Step("a", 0.5f))  // 0.0 .. 0.5
                   .Join(Step("b", 0.3f))    // 0.0 .. 0.3
                   .AppendInterval(0.2f)     // .. 0.7
                   .AppendCallback([this] { journal.push_back("cb" + std::to_string(frame)); })
                   .Append(Step("c", 0.4f))                        // 0.7 .. 1.1
                   .Insert(0.1f, Step("d", 0.1f).SetDelay(0.1f));  // 0.2 .. 0.3
    seq.OnComplete([this] { journal.push_back("seq-" + std::to_string(frame)); });
    // The inserted item ends at 0.3 and does not lengthen the sequence: 0.5 + 0.2 + 0.4 = 1.1.
    EXPECT_FLOAT_EQ(seq.Duration(), 1.1f);
    Run(12);
    // Frame n reaches time 0.1 × n.
    std::vector<std::string> expected{"a+1", "b+1", "d+2", "b-3",  "d-3",
                                      "a-5", "cb7", "c+7", "c-11", "seq-11"};
    // Items that share a moment keep the order they were added in: b ends before d on frame 3, and
    // the callback comes before c starts on frame 7.
    EXPECT_EQ(journal, expected);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, OneLongFrameFinishesEachItemBeforeTheNextStarts) {
    auto* go = GameObject::Create("pop");
    auto& tr = go->GetTransform();
    tr.SetLocalScale(Vector3::Zero());
    auto seq = Tweens::CreateSequence()
                   .Append(Tweens::Scale(tr, 1.1f, 0.1f).SetEase(Ease::Linear))
                   .Append(Tweens::Scale(tr, 1.0f, 0.1f).SetEase(Ease::Linear));
    // The first tween takes 0.1 s and leaves 0.05 s for the second, halfway from 1.1 to 1.0. Had
    // the second read its start early, at scale 0, it would show 0.5 instead.
    Frames(1, 0.15f);
    // The second tween started from exactly where the first ended, and went half its way.
    EXPECT_FLOAT_EQ(tr.LocalScale().x, 1.05f);
    Frames(1, 0.1f);
    EXPECT_EQ(tr.LocalScale(), Vector3::One());
    EXPECT_EQ(tr.LocalScale().x, 1.0f);
}

TEST_F(SequenceTest, KillStopsEveryItemOrCompletesThemInOrder) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete);
        journal.clear();
        auto first = Step("a", 0.2f);
        auto second = Step("b", 0.2f);
        auto seq = Tweens::CreateSequence()
                       .Append(first)
                       .AppendCallback([this] { journal.push_back("cb"); })
                       .Append(second);
        Run(1);
        // One frame has passed, so a is halfway and b has not started. Completing must end a, run
        // the callback, then start and end b, within this call.
        seq.Kill(complete);
        EXPECT_FALSE(first.IsActive());
        EXPECT_FALSE(second.IsActive());
        Run(5);
        // The frame number runs on across both passes, so the kill's frame is found by going back
        // the five frames just run: 6 - 5 = 1 in the first pass, 12 - 5 = 7 in the second.
        if (complete)
            EXPECT_EQ(journal, (std::vector<std::string>{
                                   "a+" + std::to_string(frame - 5), "a-" + std::to_string(frame - 5), "cb",
                                   "b+" + std::to_string(frame - 5), "b-" + std::to_string(frame - 5)}));
        else
            EXPECT_EQ(journal, (std::vector<std::string>{"a+" + std::to_string(frame - 5)}));
        // The last float belongs to b, which stays at 0 when the kill does not complete it.
        EXPECT_EQ(*values[values.size() - 1], complete ? 1.0f : 0.0f);
    }
}

TEST_F(SequenceTest, DiesSilentlyWithItsTargetAndDropsItemsOfDeadTargets) {
    auto* owner = GameObject::Create("owner");
    auto* mover = GameObject::Create("mover");
    int done = 0;
    auto seq = Tweens::CreateSequence()
                   .Append(Tweens::Move(mover->GetTransform(), {1, 0, 0}, 0.5f).OnComplete([&] { ++done; }))
                   .Append(Step("after", 0.2f));
    seq.SetTarget(owner->GetTransform()).OnComplete([&] { ++done; });
    Run(3);
    Object::Destroy(mover);
    Run(6);  // the mover's item is dropped without its callback; the rest goes on
    // The one count comes from the sequence's own completion.
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(seq.IsActive());

    auto again = Tweens::CreateSequence().Append(Step("x", 1)).SetTarget(owner);
    Run(2);
    Object::Destroy(owner);
    // Five frames make 0.5 s of a one-second step, so the sequence cannot have ended by running
    // out.
    Run(3);
    EXPECT_FALSE(again.IsActive());
    EXPECT_FALSE(again.IsComplete());
}

TEST_F(SequenceTest, EditingAfterTheStartIsRefused) {
    auto seq = Tweens::CreateSequence().AppendInterval(1);
    seq.SetLoops(3);  // a sequence plays once
    EXPECT_FLOAT_EQ(seq.Duration(), 1);
    Run(2);
    seq.Append(Step("late", 0.1f));
    EXPECT_FLOAT_EQ(seq.Duration(), 1);
    EXPECT_TRUE(Log().Contains("after the sequence started"));
}

}  // namespace
