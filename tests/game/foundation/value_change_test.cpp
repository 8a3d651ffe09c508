// Value-change records and the registry of their world positions.
#include "game/foundation/value_change.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <unordered_set>

#include "game/foundation/changes_resgistry.h"
#include "support/engine_fixture.h"

using namespace engine;
using namespace game::foundation;

namespace {

// Checks that a value change is identified by its token and that world positions are stored under
// that identity. The first tests need only the record itself; the registry tests run with an
// engine, because the registry's contents belong to it. A position is added for a change, then
// read, extracted or removed through the same change or one that shares its token.
TEST(ValueChangeTest, IdentityIsTheTokenAlone) {
    ValueChange a("coin", 5), b("coin", 5);
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a.InverseValue() == a);
    EXPECT_EQ(a.InverseValue().Value(), -5.0f);
    EXPECT_EQ(a.InverseValue().ID(), "coin");
    // Different names and values still compare equal, because both were given token 42.
    EXPECT_TRUE(ValueChange("coin", 1, 42) == ValueChange("key", -3, 42));
    EXPECT_EQ(a.ToString(), "ID:coin; V:5");
    EXPECT_EQ(ValueChange("Shild", -0.5f).ToString(), "ID:Shild; V:-0.5");
}

TEST(ValueChangeTest, FreshTokensNeverCollide) {
    std::unordered_set<int64_t> tokens;
    // Insert reports false for a token already in the set, and the assertion stops at the first
    // repeat.
    for (int i = 0; i < 100000; ++i) ASSERT_TRUE(tokens.insert(ValueChange("coin", 1).Token()).second);
}

class ChangesResgistryTest : public testsupport::EngineTest {};

TEST_F(ChangesResgistryTest, GetReadsUntilRemovedAndExtractTakesOnce) {
    ValueChange change("coin", 3);
    ChangesResgistry::Add(change, {1, 2, 3});
    Vector3 p;
    EXPECT_TRUE(ChangesResgistry::TryGetChangePosition(change, p));
    // The inverse keeps the token, so it finds the position stored for the original.
    EXPECT_TRUE(ChangesResgistry::TryGetChangePosition(change.InverseValue(), p));
    EXPECT_EQ(p, Vector3(1, 2, 3));
    // Extracting reads and removes in one call, so the second attempt and a later read both fail.
    EXPECT_TRUE(ChangesResgistry::TryExtractChangePosition(change, p));
    EXPECT_FALSE(ChangesResgistry::TryExtractChangePosition(change, p));
    EXPECT_FALSE(ChangesResgistry::TryGetChangePosition(change, p));

    ValueChange other("key", 1);
    ChangesResgistry::Add(other, {4, 5, 6});
    ChangesResgistry::Remove(other);
    ChangesResgistry::Remove(other);  // absent: no effect
    EXPECT_FALSE(ChangesResgistry::TryGetChangePosition(other, p));
    ChangesResgistry::Add(other, {4, 5, 6});
    ChangesResgistry::Clear();
    EXPECT_FALSE(ChangesResgistry::TryGetChangePosition(other, p));
}

TEST_F(ChangesResgistryTest, RegisteringTheSameChangeTwiceThrowsAndKeepsTheFirst) {
    ValueChange change("coin", 3);
    ChangesResgistry::Add(change, {1, 0, 0});
    EXPECT_THROW(ChangesResgistry::Add(change, {9, 9, 9}), std::invalid_argument);
    Vector3 p;
    ASSERT_TRUE(ChangesResgistry::TryGetChangePosition(change, p));
    // The rejected second Add must not overwrite the stored position.
    EXPECT_EQ(p, Vector3(1, 0, 0));
}

TEST_F(ChangesResgistryTest, EachEngineHasItsOwnRegistry) {
    ValueChange change("coin", 3);
    ChangesResgistry::Add(change, {1, 0, 0});
    // The old engine is destroyed before the new one is built, so the two never exist together.
    engine.reset();
    engine = std::make_unique<Engine>();
    Vector3 p;
    EXPECT_FALSE(ChangesResgistry::TryGetChangePosition(change, p));
}

}  // namespace
