// Keyframe curves: Hermite segments, clamping outside the keys, the helpers and the JSON form.
#include "engine/anim/animation_curve.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

using engine::anim::AnimationCurve;
using engine::anim::Keyframe;

namespace {

TEST(AnimationCurveTest, EvaluatesHermiteSegmentsAndHoldsOutsideTheKeys) {
    // 0 → 2 over [0, 2] leaving with slope 3 and arriving flat, then 2 → 1 over [2, 3] linearly.
    AnimationCurve curve({{2, 2, 0, -1}, {0, 0, 0, 3}, {3, 1, -1, 0}});  // keys out of order on purpose
    struct Case {
        float t, expected;
    };
    const Case cases[] = {
        {-5, 0},  // before the first key: its value
        {0, 0},
        // s = 0.5, length 2: h00 0.5, h10 0.125, h01 0.5, h11 -0.125 → 0.125 × 2 × 3 + 0.5 × 2 = 1.75
        {1, 1.75f},
        {0.5f, 1.15625f},  // s = 0.25: h10 0.140625 × 2 × 3 + h01 0.15625 × 2
        {2, 2},
        {2.5f, 1.5f},  // matching slopes: the segment is a straight line
        {3, 1},
        {10, 1},  // after the last key: its value
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(curve.Evaluate(c.t), c.expected) << "t = " << c.t;
    EXPECT_EQ(curve.Keys().front().time, 0);
}

TEST(AnimationCurveTest, HelpersAndDegenerateCurves) {
    auto linear = AnimationCurve::Linear(0, 1, 2, 5);
    EXPECT_FLOAT_EQ(linear.Evaluate(0.5f), 2);
    EXPECT_FLOAT_EQ(linear.Evaluate(1.5f), 4);
    auto ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), 0.15625f);  // 3s² − 2s³
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    EXPECT_EQ(ease.Evaluate(1), 1);

    EXPECT_EQ(AnimationCurve().Evaluate(3), 0);
    AnimationCurve single({{1, 7, 0, 0}});
    EXPECT_EQ(single.Evaluate(-1), 7);
    EXPECT_EQ(single.Evaluate(4), 7);
    // Two keys at the same time: a jump, taken at that time.
    AnimationCurve step({{0, 0, 0, 0}, {1, 0, 0, 0}, {1, 5, 0, 0}, {2, 5, 0, 0}});
    EXPECT_EQ(step.Evaluate(0.999f), 0);
    EXPECT_EQ(step.Evaluate(1), 5);
}

TEST(AnimationCurveTest, ReadsAndWritesJson) {
    auto json = nlohmann::json::parse(R"({"keys":[{"time":0,"value":0,"inTangent":0,"outTangent":2},
                                                  {"time":1,"value":1}]})");
    auto curve = AnimationCurve::FromJson(json);
    ASSERT_EQ(curve.Length(), 2);
    EXPECT_EQ(curve.Keys()[0].outTangent, 2);
    EXPECT_EQ(curve.Keys()[1].inTangent, 0);  // tangents may be left out
    EXPECT_EQ(AnimationCurve::FromJson(curve.ToJson()), curve);
    AnimationCurve viaHook = nlohmann::json(curve).get<AnimationCurve>();
    EXPECT_EQ(viaHook, curve);
}

TEST(AnimationCurveTest, MalformedJsonNamesTheProblem) {
    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {R"([1,2])", "not a JSON object"},
        {R"({"frames":[]})", "no \"keys\""},
        {R"({"keys":{}})", "not an array"},
        {R"({"keys":[{"time":0,"value":0},{"value":1}]})", "key 1 has no \"time\""},
        {R"({"keys":[{"time":0,"value":"high"}]})", "key 0: \"value\" is not a number"},
        {R"({"keys":[3]})", "key 0 is not an object"},
    };
    for (const auto& c : cases) {
        try {
            AnimationCurve::FromJson(nlohmann::json::parse(c.json));
            ADD_FAILURE() << c.json << " was accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
