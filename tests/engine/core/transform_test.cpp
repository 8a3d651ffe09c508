// World poses of a hierarchy: caches filled at any depth are dropped by a move of any ancestor.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/game_object.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// Checks that a change to a transform reaches the world poses of those below it, even when those
// poses had been read before. Each case picks which poses are read first and which transform then
// changes; a single parameterised test builds the chain, reads, moves and compares the leaf with
// fixed expected positions.
class TransformTest : public testsupport::EngineTest {};

// A chain root (1, 0) > mid (0, 2) > leaf (0, 0, 3); some poses are read (filling their caches), then one
// transform moves, twice, with the leaf read in between.
struct CacheCase {
    const char* name;
    bool readRoot, readMid, readLeaf, readRotations;
    bool moveMid;   // else the root moves
    bool reparent;  // the leaf goes under a new parent placed where mid is
};
void PrintTo(const CacheCase& c, std::ostream* os) {
    *os << c.name;
}
class TransformCacheTest : public TransformTest, public ::testing::WithParamInterface<CacheCase> {};

TEST_P(TransformCacheTest, AMoveOfAnAncestorReachesEveryCacheBelow) {
    const auto& c = GetParam();
    auto* root = GameObject::Create("root");
    root->GetTransform().SetLocalPosition({1, 0, 0});
    auto* mid = GameObject::Create("mid", &root->GetTransform());
    mid->GetTransform().SetLocalPosition({0, 2, 0});
    auto* leaf = GameObject::Create("leaf", &mid->GetTransform());
    leaf->GetTransform().SetLocalPosition({0, 0, 3});
    Transform& r = root->GetTransform();
    Transform& m = mid->GetTransform();
    Transform& l = leaf->GetTransform();
    // The values are thrown away; the calls are made only to fill the caches the case names.
    auto read = [&] {
        if (c.readRoot) (void)r.Position();
        if (c.readMid) (void)m.Position();
        if (c.readLeaf) (void)l.Position();
        if (c.readRotations) (void)l.Rotation();
    };
    read();
    if (c.reparent) {
        auto* other = GameObject::Create("other");
        other->GetTransform().SetPosition({1, 2, 0});
        // With false the leaf keeps its local (0, 0, 3), which under (1, 2, 0) gives (1, 2, 3);
        // moving the new parent must then reach it as well.
        l.SetParent(&other->GetTransform(), false);
        EXPECT_EQ(l.Position(), Vector3(1, 2, 3));
        other->GetTransform().SetPosition({0, 0, 0});
        EXPECT_EQ(l.Position(), Vector3(0, 0, 3));
        return;
    }
    Transform& moving = c.moveMid ? m : r;
    moving.SetLocalPosition(moving.LocalPosition() + Vector3(4, 0, 0));
    EXPECT_EQ(l.Position(), Vector3(5, 2, 3));
    // Reads the case's poses again after the move, so the rotation too has filled caches to drop.
    read();
    moving.SetLocalRotation(Quaternion::Euler({0, 0, 90}));
    // Turning mid leaves the leaf in place, as it lies on mid's z axis. Turning the root, now at
    // (5, 0, 0), swings mid's offset (0, 2, 0) to (-2, 0, 0), which gives x = 3 and y = 0.
    const Vector3 turned = c.moveMid ? Vector3(5, 2, 3) : Vector3(3, 0, 3);
    EXPECT_NEAR(l.Position().x, turned.x, 1e-5f);
    EXPECT_NEAR(l.Position().y, turned.y, 1e-5f);
    EXPECT_NEAR(l.Position().z, turned.z, 1e-5f);
    EXPECT_NEAR(l.Rotation().EulerAngles().z, 90, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Reads, TransformCacheTest,
    ::testing::Values(CacheCase{"NothingRead", false, false, false, false, false, false},
                      CacheCase{"OnlyTheLeafRead", false, false, true, false, false, false},
                      CacheCase{"OnlyTheRootRead", true, false, false, false, false, false},
                      CacheCase{"RotationsRead", false, false, false, true, false, false},
                      CacheCase{"AllReadMidMoves", true, true, true, true, true, false},
                      CacheCase{"LeafReadMidMoves", false, false, true, false, true, false},
                      CacheCase{"LeafReadThenReparented", false, false, true, true, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
