// Math value types and single-precision helpers.
#include "engine/core/math.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "engine/core/event.h"
#include "engine/core/random.h"

using namespace engine;

// Checks the value types and helpers one at a time, mostly on the inputs where rounding, clamping
// or comparison changes its answer: ties, NaN, infinities and the edges of a range. The random
// generator is global state, so its test reseeds it before each sequence it compares. The event
// tests change the handler list while it is being invoked and check which handlers still run.
TEST(Mathf, RoundIsHalfToEven) {
    struct Case {
        float in;
        float out;
    } cases[] = {{2.5f, 2}, {3.5f, 4},       {-2.5f, -2},    {0.5f, 0},
                 {1.5f, 2}, {2.4999998f, 2}, {-0.5f, -0.0f}, {7, 7}};
    for (auto c : cases) EXPECT_EQ(Mathf::Round(c.in), c.out) << c.in;
}

TEST(Mathf, RoundToIntSaturatesAndMapsNanToZero) {
    EXPECT_EQ(Mathf::RoundToInt(1e20f), INT_MAX);
    EXPECT_EQ(Mathf::RoundToInt(-1e20f), INT_MIN);
    EXPECT_EQ(Mathf::RoundToInt(std::nanf("")), 0);
    EXPECT_EQ(Mathf::RoundToInt(-3.5f), -4);
}

TEST(Color, ChannelToByteClampsRoundsAndMapsNanToZero) {
    struct Case {
        // 0.5 scales to 127.5 and comes out as 128, while infinity counts as above 1 and gives
        // 255.
        float in;
        int out;
    } cases[] = {{0, 0}, {1, 255}, {0.5f, 128}, {-1, 0}, {2, 255}, {std::nanf(""), 0}, {INFINITY, 255}};
    for (auto c : cases) EXPECT_EQ(Color::ChannelToByte(c.in), c.out) << c.in;
}

// Two points count as equal when 9e-6 apart and as different when 2e-5 apart, so the threshold
// lies between the two.
TEST(Vector, EqualityUsesSquaredDistanceThreshold) {
    EXPECT_TRUE(Vector3(1, 1, 0) == Vector3(1 + 7e-6f, 1, 0));
    EXPECT_FALSE(Vector3(1, 1, 0) == Vector3(1 + 2e-5f, 1, 0));
    EXPECT_TRUE(Vector2(0, 0) == Vector2(0, 9e-6f));
}

TEST(Rect, ContainmentIsHalfOpen) {
    Rect r(2, 3, 1, 1);
    EXPECT_TRUE(r.Contains({2, 3}));
    EXPECT_TRUE(r.Contains({2.999f, 3.999f}));
    EXPECT_FALSE(r.Contains({3, 3.5f}));
    EXPECT_FALSE(r.Contains({2.5f, 4}));
}

TEST(Quaternion, EulerRoundTripAndRotation) {
    Quaternion q = Quaternion::Euler(0, 0, 90);
    EXPECT_EQ(q * Vector3(1, 0, 0), Vector3(0, 1, 0));
    Vector3 e = q.EulerAngles();
    EXPECT_NEAR(e.z, 90, 1e-3);
    // 270 must come back as 270 and not as the equal turn of -90.
    EXPECT_NEAR(Quaternion::Euler(0, 0, 270).EulerAngles().z, 270, 1e-3);
}

TEST(Mathf, MoveTowardsStopsAtTarget) {
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 1, 0.3f), 0.3f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.9f, 1, 0.3f), 1);
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {3, 4, 0}, 10), Vector3(3, 4, 0));
}

TEST(Random, SeededSequencesRepeatAndStayInRange) {
    Random::InitState(7);
    int a[5];
    for (int& v : a) v = Random::Range(0, 10);
    Random::InitState(7);
    for (int v : a) EXPECT_EQ(Random::Range(0, 10), v);
    for (int i = 0; i < 1000; ++i) {
        int v = Random::Range(-3, 3);
        EXPECT_GE(v, -3);
        EXPECT_LT(v, 3);
        float f = Random::Range(0.5f, 1.5f);
        EXPECT_GE(f, 0.5f);
        EXPECT_LE(f, 1.5f);
    }
    // An empty integer range gives its lower bound rather than failing.
    EXPECT_EQ(Random::Range(5, 5), 5);
}

TEST(Event, RaisesOverASnapshotOfHandlers) {
    Event<int> ev;
    std::vector<std::string> seen;
    EventHandlerId second = 0;
    ev.Add([&](int v) {
        seen.push_back(std::string("a") + std::to_string(v));
        ev.Add([&](int w) { seen.push_back(std::string("late") + std::to_string(w)); });
        ev.Remove(second);
    });
    second = ev.Add([&](int v) { seen.push_back(std::string("b") + std::to_string(v)); });
    ev.Invoke(1);
    // The handler a removes b before b's turn, so b is skipped; late was added after the call
    // began and waits for the next one.
    EXPECT_EQ(seen, (std::vector<std::string>{"a1"}));
    seen.clear();
    ev.Invoke(2);
    EXPECT_EQ(seen[0], "a2");
    EXPECT_EQ(seen[1], "late2");
}

TEST(Event, AHandlerMayRemoveItselfAndStillUseItsCaptures) {
    Event<> ev;
    EventHandlerId self = 0;
    std::string seen;
    auto label = std::make_shared<std::string>("still here");
    self = ev.Add([&ev, &self, &seen, label] {
        ev.Remove(self);
        seen = *label;  // the closure must outlive its own removal
    });
    // Leaves the closure as the only owner of the string.
    label.reset();
    ev.Invoke();
    EXPECT_EQ(seen, "still here");
    EXPECT_TRUE(ev.Empty());
}

TEST(Event, MovingTakesTheHandlersAlong) {
    Event<int> ev;
    int sum = 0;
    ev.Add([&](int v) { sum += v; });
    Event<int> taken = std::move(ev);
    ev.Invoke(1);
    taken.Invoke(2);
    // Only taken adds to the sum; the event moved from has no handlers left to call.
    EXPECT_EQ(sum, 2);
    EXPECT_TRUE(ev.Empty());
}
