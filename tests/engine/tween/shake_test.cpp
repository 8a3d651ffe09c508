// Shakes: they move, stay within their strength, repeat with the seed and end exactly where they began.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/tween/tweens.h"
#include "support/engine_fixture.h"

using namespace engine;
using namespace engine::tween;

namespace {

// Runs shakes of position, rotation and scale on a transform and measures how far it strays from
// where it stood. One table-driven test steps each shake to its end, checking the offset against
// the strength on the way and the restored start afterwards. The others compare two runs from one
// seed, and set a plain kill, which leaves the transform displaced, against completion, which puts
// it back.
class ShakeTest : public testsupport::EngineTest {};

enum class Kind { Position, Rotation, Scale };

struct ShakeCase {
    const char* name;
    Kind kind;
    ShakeSettings settings;
};

Tween StartShake(Kind kind, Transform& tr, const ShakeSettings& s) {
    switch (kind) {
        case Kind::Position:
            return Tweens::ShakePosition(tr, s);
        case Kind::Rotation:
            return Tweens::ShakeRotation(tr, s);
        case Kind::Scale:
            return Tweens::ShakeScale(tr, s);
    }
    // An empty handle for a value outside the enum; it is not active, so a loop waiting on it
    // would end at once.
    return {};
}

// Position, the Euler offset from the start rotation, or scale.
Vector3 Offset(Kind kind, const Transform& tr, Vector3 startPos, Quaternion startRot, Vector3 startScale) {
    switch (kind) {
        case Kind::Position:
            return tr.LocalPosition() - startPos;
        case Kind::Rotation: {
            // Undoing the start rotation first leaves just the turn added by the shake, which can
            // be compared with the strength.
            Vector3 e = (Quaternion::Inverse(startRot) * tr.LocalRotation()).EulerAngles();
            // Brings angles above 180 to their negative form: 350 becomes -10. Otherwise a small
            // backward turn would look far larger than the strength.
            auto wrap = [](float a) { return a > 180 ? a - 360 : a; };
            return {wrap(e.x), wrap(e.y), wrap(e.z)};
        }
        case Kind::Scale:
            return tr.LocalScale() - startScale;
    }
    return {};
}

TEST_F(ShakeTest, StaysWithinItsStrengthAndEndsExactlyOnItsStart) {
    const ShakeCase cases[] = {
        {"wall position", Kind::Position, {.duration = 0.5f, .strength = {0.1f, 0.1f, 0}, .fadeOut = false}},
        {"pointer rotation", Kind::Rotation, {.duration = 0.1f, .strength = {0, 0, -45}}},
        {"prize scale", Kind::Scale, {.duration = 0.7f, .strength = {0.3f, 0.3f, 0}}},
        {"no randomness", Kind::Position, {.duration = 1, .strength = {2, 1, 0}, .randomness = 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* go = GameObject::Create("shaken");
        auto& tr = go->GetTransform();
        tr.SetLocalPosition({3.3f, -1.7f, 0.25f});
        tr.SetLocalRotation(Quaternion::Euler(0, 0, 33.3f));
        tr.SetLocalScale({1.1f, 0.9f, 1});
        // Read back from the transform instead of reusing the literals, because the final
        // comparison is exact and a rotation is held as a quaternion.
        const Vector3 pos = tr.LocalPosition(), scale = tr.LocalScale();
        const Quaternion rot = tr.LocalRotation();

        auto shake = StartShake(c.kind, tr, c.settings);
        float largest = 0;
        while (shake.IsActive()) {
            Frames(1, 1.0f / 60);
            Vector3 off = Offset(c.kind, tr, pos, rot, scale);
            Vector3 s = c.settings.strength;
            // Strength may be negative, as in the -45 case, so the bound uses its size. An axis
            // with strength 0 may move by no more than the 0.001 tolerance.
            EXPECT_LE(std::fabs(off.x), std::fabs(s.x) + 1e-3f);
            EXPECT_LE(std::fabs(off.y), std::fabs(s.y) + 1e-3f);
            EXPECT_LE(std::fabs(off.z), std::fabs(s.z) + 1e-3f);
            largest = std::max(largest, off.Magnitude());
        }
        // A shake that stood still would pass the bounds above. The wall case has strength of
        // length about 0.141, so it must stray by more than about 0.007.
        EXPECT_GT(largest, 0.05f * c.settings.strength.Magnitude());  // it did shake
        // Exactly the start, component by component.
        EXPECT_EQ(tr.LocalPosition().x, pos.x);
        EXPECT_EQ(tr.LocalPosition().y, pos.y);
        EXPECT_EQ(tr.LocalPosition().z, pos.z);
        EXPECT_EQ(tr.LocalRotation().z, rot.z);
        EXPECT_EQ(tr.LocalRotation().w, rot.w);
        EXPECT_EQ(tr.LocalScale().x, scale.x);
        EXPECT_EQ(tr.LocalScale().y, scale.y);
        EXPECT_TRUE(shake.IsComplete());
        Object::Destroy(go);
    }
}

TEST_F(ShakeTest, SameSeedSamePathAndKillRestoresNothing) {
    auto* go = GameObject::Create("shaken");
    auto& tr = go->GetTransform();
    auto path = [&] {
        std::vector<float> xs;
        tr.SetLocalPosition(Vector3::Zero());
        // Position and random state are both put back before the shake is made, so two runs start
        // alike. The comparison covers the number of samples as well as their values.
        Random::InitState(7);
        auto s = Tweens::ShakePosition(tr, {.duration = 0.3f, .strength = {1, 1, 0}});
        while (s.IsActive()) {
            Frames(1, 0.05f);
            xs.push_back(tr.LocalPosition().x);
        }
        return xs;
    };
    auto first = path();
    EXPECT_EQ(first, path());

    auto s = Tweens::ShakePosition(tr, {.duration = 1, .strength = {1, 1, 0}});
    // At 0.2 s of a one-second shake the transform is normally away from its start, which is what
    // the kill must leave alone.
    Frames(4, 0.05f);
    Vector3 mid = tr.LocalPosition();
    s.Kill();
    EXPECT_EQ(tr.LocalPosition(), mid);  // killed without completing: left where it was
}

TEST_F(ShakeTest, CompletingAShakeRestoresTheStart) {
    auto* go = GameObject::Create("shaken");
    auto& tr = go->GetTransform();
    tr.SetLocalScale({2, 2, 2});
    auto s = Tweens::ShakeScale(tr, {.duration = 1, .strength = {1, 1, 1}});
    Frames(5, 0.05f);
    // Without this, a shake that had not moved the scale would make the restoration below pass for
    // nothing.
    ASSERT_NE(tr.LocalScale().x, 2.0f);
    s.Complete();
    EXPECT_EQ(tr.LocalScale().x, 2.0f);
    EXPECT_EQ(tr.LocalScale().z, 2.0f);
}

}  // namespace
