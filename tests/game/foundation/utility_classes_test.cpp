// Small utility classes: two-state values, float ranges, one-shot guards and random helpers.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/serial/json.h"
#include "game/foundation/bool_state.h"
#include "game/foundation/do_once.h"
#include "game/foundation/do_random_until_false.h"
#include "game/foundation/float_min_max.h"
#include "game/foundation/random_chance.h"

using namespace game::foundation;

namespace {

// Checks small value and guard classes directly, without an engine fixture. Callbacks write into
// local lists or counters, so the tests can tell how often an action ran as well as the final
// state. Where random numbers matter, the generator is seeded or the expectation holds for
// whatever is drawn.
TEST(BoolStateTest, AppliesOnlyChangesOfState) {
    std::vector<std::string> applied;
    // The callback joins the state as a digit with the data for that state, giving "1on" or
    // "0off".
    BoolState<std::string> off(
        false, [&](bool s, const std::string& d) { applied.push_back(std::to_string(s) + d); }, "on", "off");
    EXPECT_TRUE(applied.empty());
    off.SetState(true);
    off.SetState(true);
    off.SetState(false);
    EXPECT_EQ(applied, (std::vector<std::string>{"1on", "0off"}));
    // The silent setter changes the state but leaves the list at two entries.
    off.SetStateSilently(true);
    EXPECT_TRUE(off.State());
    EXPECT_EQ(applied.size(), 2u);

    applied.clear();
    BoolState<std::string> on(
        true, [&](bool s, const std::string& d) { applied.push_back(std::to_string(s) + d); }, "on", "off");
    // Starting in the true state calls the action from the constructor; starting false did not.
    EXPECT_EQ(applied, (std::vector<std::string>{"1on"}));
}

TEST(FloatMinMaxTest, RangeOperations) {
    // The bounds are given in reverse and get sorted.
    const FloatMinMax r(5, 2);
    EXPECT_EQ(r.Min, 2);
    EXPECT_EQ(r.Max, 5);
    EXPECT_EQ(FloatMinMax::Create(1, 4).Min, 1);
    const FloatMinMax pm = FloatMinMax::CreatePlusMinus(-3);
    EXPECT_EQ(pm.Min, -3);
    EXPECT_EQ(pm.Max, 3);
    // A range of zero width gives 0 instead of dividing by zero.
    EXPECT_EQ(FloatMinMax(2, 2).GetFracture(7), 0);
    // (3.5 - 2) / (5 - 2) = 0.5.
    EXPECT_EQ(r.GetFracture(3.5f), 0.5f);
    EXPECT_EQ(r.GetFracture(9), 1);
    // The fraction is capped at 1, so 1.5 gives Max; 0.5 gives 2 + 0.5 x 3 = 3.5.
    EXPECT_EQ(r.Evaluate(1.5f), 5);
    EXPECT_EQ(r.Evaluate(0.5f), 3.5f);
    EXPECT_TRUE(r.Contains(2));
    EXPECT_TRUE(r.Contains(5));
    EXPECT_FALSE(r.Contains(5.01f));
    EXPECT_EQ(r.Clamp(9), 5);
    // Writing the fields directly bypasses the sorting in the constructor, which is how Clamp can
    // meet an inverted range.
    FloatMinMax inverted;
    inverted.Min = 3;
    inverted.Max = 1;
    EXPECT_THROW(inverted.Clamp(2), std::invalid_argument);
    engine::Random::InitState(7);
    for (int i = 0; i < 100; ++i) EXPECT_TRUE(r.Contains(r.Randomize()));
}

TEST(FloatMinMaxTest, SavedFieldsAreMinAndMax) {
    FloatMinMax r(-1, 2.5f);
    EXPECT_EQ(engine::serial::ToJson(r), R"({"Min":-1.0,"Max":2.5})");
}

TEST(DoOnceTest, RunsOnceUntilReset) {
    int runs = 0;
    DoOnce once([&] { ++runs; });
    once.Execute();
    once.Execute();
    EXPECT_EQ(runs, 1);
    once.Reset();
    once.Execute();
    EXPECT_EQ(runs, 2);
}

TEST(DoRandomUntilFalseTest, TriesEachActionOnceUntilOneSucceeds) {
    std::vector<int> calls(3, 0);
    DoRandomUntilFalse allFail({[&] { return ++calls[0], false; }, [&] { return ++calls[1], false; },
                                [&] { return ++calls[2], false; }});
    allFail.Execute();
    // Holds for whatever order is drawn: each failing action is tried exactly once.
    EXPECT_EQ(calls, (std::vector<int>{1, 1, 1}));

    int total = 0;
    DoRandomUntilFalse allSucceed({[&] { return ++total, true; }, [&] { return ++total, true; }});
    allSucceed.Execute();
    // The first success stops the run, so the second action is not called.
    EXPECT_EQ(total, 1);
}

TEST(RandomChanceTest, BoundsAreCertain) {
    engine::Random::InitState(3);
    for (int i = 0; i < 50; ++i) {
        EXPECT_TRUE(RandomChance(1).Get());
        EXPECT_FALSE(RandomChance(-0.1f).Get());
    }
}

}  // namespace
