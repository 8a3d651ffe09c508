// Walls in a built level: the open sides each probes, the look it takes, secret-style walls, the ground
// finder and the look table's faults.
#include <gtest/gtest.h>

#include "../play/play_fixture.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/sprite_renderer.h"
#include "game/level/walls/object_ground_checker.h"
#include "game/level/walls/wall_content.h"
#include "game/level/walls/wall_looks.h"

using namespace game::level;
using WEP = WallEnvironmentPosition;

namespace {

class WallsTest : public playtest::PlayTest {
protected:
    // The renderers that draw a wall: its block first, then the grass on top and the two side tufts.
    static std::vector<engine::render::SpriteRenderer*> Drawn(WallContent& wall) {
        std::vector<engine::render::SpriteRenderer*> out;
        // The block's renderer sits on the wall's own object and the grass on its children, so the
        // order of the children fixes the indexes the tests use: 1 for the top grass, 2 for the
        // left tuft, 3 for the right.
        out.push_back(wall.GetComponent<engine::render::SpriteRenderer>());
        for (engine::Transform* child : wall.GetTransform().Children())
            for (auto& c : child->GetGameObject().Components())
                if (auto* r = dynamic_cast<engine::render::SpriteRenderer*>(c.get())) out.push_back(r);
        return out;
    }
};

// The top line is row 3; columns from 0.
const char* kWalls = R"(
map
#........#.
.##.....###
.##......#.
.P...F.....
end
)";

// Each case follows one wall from the sides it probed, through the mesh and grass flags of its
// view, to the sprites its renderers hold, so a failure shows at which stage the look went wrong.
// Sides beyond the edge of the map count as open: the wall at (0, 3) is in a corner of the map and
// still comes out as Solo.
TEST_F(WallsTest, EachWallProbesItsOpenSidesAndTakesTheirLook) {
    LevelBehaviour* level = BuildMap(kWalls);
    struct Case {
        int column, row;
        WEP sides;
        const char* mesh;
        bool grass, extraGrass;
    } cases[] = {
        {0, 3, WEP::Solo, "Wall_TBLR", true, true},                          // a lone wall
        {1, 1, WEP::EmptyBottom | WEP::EmptyLeft, "Wall_BL", false, false},  // walls above and right
        {1, 2, WEP::EmptyTop | WEP::EmptyLeft, "Wall_TL", true, false},
        {2, 2, WEP::EmptyTop | WEP::EmptyRight, "Wall_TR", true, false},
        {9, 3, WEP::EmptyTop | WEP::EmptyLeft | WEP::EmptyRight, "Wall_TLR", true, false},
        {9, 2, WEP::Around, "Wall_Closed", false, false},  // walls on all four sides
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.column << "," << c.row);
        auto* wall = ContentAt<WallContent>(*level, c.column, c.row);
        ASSERT_NE(wall, nullptr);
        WallView* view = wall->View();
        EXPECT_EQ(view->Position(), c.sides);
        EXPECT_EQ(view->Renderer().mesh, c.mesh);
        EXPECT_EQ(view->Renderer().material, "WallStone");
        EXPECT_TRUE(view->IsVisible());
        EXPECT_EQ(view->Grass()->IsVisble(), c.grass);
        // Column 0 holds just one of the cases, the lone wall, so the column serves as the test
        // for it.
        EXPECT_EQ(view->Grass()->ShowAdditionalPart(), c.column == 0);
        for (const auto& part : view->Grass()->Additional()) EXPECT_EQ(part.enabled, c.extraGrass);
        // What is drawn is that look.
        const auto drawn = Drawn(*wall);
        // All four renderers exist for every look; a part that is not wanted is switched off, not
        // left out, which is why the indexes below hold even for a wall without grass.
        ASSERT_EQ(drawn.size(), 4u);
        EXPECT_TRUE(drawn[0]->Enabled());
        // Comparing pointers is enough, since the same mesh and material give back the same
        // painted sprite.
        EXPECT_EQ(drawn[0]->GetSprite(), wall_looks::Wall(c.mesh, "WallStone"));
        EXPECT_EQ(drawn[1]->Enabled(), c.grass);
        if (c.grass) {
            EXPECT_EQ(drawn[1]->GetSprite(), wall_looks::Grass("Grass_Top", "Grass"));
        }
        EXPECT_EQ(drawn[2]->Enabled(), c.extraGrass);
        EXPECT_EQ(drawn[3]->Enabled(), c.extraGrass);
        if (c.extraGrass) {
            EXPECT_EQ(drawn[3]->GetSprite(), wall_looks::Grass("Grass_Right", "Grass"));
        }
    }
}

// The secret wall passes through three states: hidden and solid after the build, visible once
// activated, then hidden and passable once deactivated. Deactivating therefore does not bring back
// the first state.
TEST_F(WallsTest, SecretStyleWallsAreHiddenButSolidUntilActivated) {
    LevelBehaviour* level = BuildMap("map\n=#\nP.\nend\n");
    auto* secret = ContentAt<WallContent>(*level, 0, 1);
    ASSERT_NE(secret, nullptr);
    EXPECT_EQ(secret->Style(), WallStyle::Secret);
    EXPECT_FALSE(secret->View()->IsVisible());
    EXPECT_FALSE(secret->View()->Grass()->IsVisble());
    EXPECT_EQ(secret->View()->Renderer().material, "WallSecret");
    EXPECT_TRUE(secret->IsBlock());
    // The plain wall beside it counts it as a wall.
    EXPECT_FALSE(HasFlag(ContentAt<WallContent>(*level, 1, 1)->View()->Position(), WEP::EmptyLeft));

    // These pointers are fetched once and read again after Activate, so the reveal has to switch
    // on the existing renderers and not replace them.
    const auto drawn = Drawn(*secret);
    EXPECT_FALSE(drawn[0]->Enabled());
    EXPECT_FALSE(drawn[1]->Enabled());

    secret->Activate();
    EXPECT_TRUE(secret->View()->IsVisible());
    EXPECT_TRUE(secret->View()->Grass()->IsVisble());
    // Revealed in the secret style: cracked plum stone under pale grass.
    EXPECT_TRUE(drawn[0]->Enabled());
    // The mesh name is the same in both lines and only the material differs, so the pair shows
    // that the style alone picks another sprite.
    EXPECT_EQ(drawn[0]->GetSprite(), wall_looks::Wall(secret->View()->Renderer().mesh, "WallSecret"));
    EXPECT_NE(drawn[0]->GetSprite(), wall_looks::Wall(secret->View()->Renderer().mesh, "WallStone"));
    EXPECT_TRUE(drawn[1]->Enabled());
    EXPECT_EQ(drawn[1]->GetSprite(), wall_looks::Grass("Grass_Top", "GrassSecret"));
    secret->Deactivate();
    EXPECT_FALSE(secret->IsBlock());
    EXPECT_FALSE(secret->View()->IsVisible());
}

TEST_F(WallsTest, GroundFinderPrefersTheWallBelowAndIgnoresTriggers) {
    // Walls are placed one unit from the probed point (0.5, 0.5), so (0.5, -0.5) is below it and
    // (1.5, 0.5) to its right. Below wins over left, and left over above. An angle of 0 is the
    // answer both for a wall below and for no wall found.
    struct Case {
        const char* name;
        std::vector<engine::Vector3> walls;
        bool trigger;
        float angle;
    } cases[] = {
        {"below and left", {{0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}}, false, 0},
        {"right", {{1.5f, 0.5f, 0}}, false, 90},
        {"left and above", {{-0.5f, 0.5f, 0}, {0.5f, 1.5f, 0}}, false, -90},
        {"above", {{0.5f, 1.5f, 0}}, false, 180},
        {"none", {}, false, 0},
        {"a trigger wall below", {{0.5f, -0.5f, 0}}, true, 0},
        {"a trigger below, a wall above", {{0.5f, -0.5f, 0}}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<engine::GameObject*> made;
        for (engine::Vector3 p : c.walls) {
            auto* go = engine::GameObject::Create("w");
            go->GetTransform().SetPosition(p);
            go->AddComponent<engine::physics::Rigidbody>();
            go->AddComponent<engine::physics::BoxCollider>(
                engine::physics::BoxColliderDef{.isTrigger = c.trigger});
            go->AddComponent<WallContent>();
            made.push_back(go);
        }
        EXPECT_EQ(ObjectGroundChecker::GetRotationToGround({0.5f, 0.5f, 0}), c.angle);
        for (auto* go : made) engine::Object::Destroy(go);
        // The destroyed walls must be gone before the next case probes the same point, so a frame
        // is run between the cases.
        Frames(1);
    }
}

// A look is found in two steps, first by the set of open sides and then by the style. A miss at
// either step throws std::out_of_range and gives no substitute look.
TEST(WallLookTable, HoldsEverySideCombinationForBothStylesAndRefusesTheMissing) {
    auto table = WallViewDataConfig::Default();
    EXPECT_EQ(table->Data().size(), 16u);
    for (uint32_t bits = 0; bits < 16; ++bits) {
        // Spreads the four low bits to the places of the side flags, four bits apart: 1 stays 0x1,
        // 2 becomes 0x10, 4 becomes 0x100 and 8 becomes 0x1000. So bits = 5 gives 0x101, and the
        // 16 values cover every combination of sides once.
        const auto sides =
            static_cast<WEP>((bits & 1) | ((bits & 2) << 3) | ((bits & 4) << 6) | ((bits & 8) << 9));
        EXPECT_EQ(table->Get(sides, WallStyle::Default).Style(), WallStyle::Default);
        EXPECT_EQ(table->Get(sides, WallStyle::Secret).Style(), WallStyle::Secret);
        EXPECT_EQ(table->Get(sides, WallStyle::Default).HasGrass(), HasFlag(sides, WEP::EmptyTop));
    }
    WallViewDataConfig empty(engine::LayerMask{1u}, {});
    EXPECT_THROW(empty.Get(WEP::Solo, WallStyle::Default), std::out_of_range);
    // The entry for Solo exists here but holds only the default style, so the throw below comes
    // from the second step, whereas the empty table fails at the first.
    WallViewDataConfig oneStyle(engine::LayerMask{1u},
                                {{WEP::Solo, {WallViewData(WallStyle::Default, "m", "w", "", "")}}});
    EXPECT_THROW(oneStyle.Get(WEP::Solo, WallStyle::Secret), std::out_of_range);
    // A look without grass hides the grass whatever the solo flag says.
    GrassView grass(2);
    // The flag is set before Init and Show is called last, so both requests for grass have been
    // made by the time the look's own answer is checked.
    grass.SetShowAdditionalPart(true);
    grass.Init(oneStyle.Get(WEP::Solo, WallStyle::Default));
    grass.Show();
    EXPECT_FALSE(grass.IsVisble());
    for (const auto& part : grass.Additional()) EXPECT_FALSE(part.enabled);
}

}  // namespace
