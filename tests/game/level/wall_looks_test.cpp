// The painted wall looks: each set of open sides draws its own block, the secret style its own stone, and
// the grass, the cover's tile and the mark.
#include "game/level/walls/wall_looks.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace game::level;
using engine::render::Sprite;

namespace {

std::string MeshName(int bits) {
    if (bits == 0) return "Wall_Closed";
    std::string name = "Wall_";
    if (bits & 1) name += 'T';
    if (bits & 2) name += 'B';
    if (bits & 4) name += 'L';
    if (bits & 8) name += 'R';
    return name;
}

// A pixel of the sprite's texture, y counted from the top.
engine::Color Pixel(const Sprite& s, int x, int y) {
    return s.texture->GetPixel(x, y);
}

TEST(WallLooks, EachSetOfOpenSidesInEachMaterialIsItsOwnLook) {
    std::set<const Sprite*> seen;
    for (const char* material : {"WallStone", "WallSecret"})
        for (int bits = 0; bits < 16; ++bits) {
            auto sprite = wall_looks::Wall(MeshName(bits), material);
            ASSERT_NE(sprite, nullptr);
            EXPECT_EQ(sprite, wall_looks::Wall(MeshName(bits), material)) << "painted once";
            seen.insert(sprite.get());
        }
    EXPECT_EQ(seen.size(), 32u);
    // A name the table does not use draws as a wall standing alone; an unknown material as stone.
    EXPECT_EQ(wall_looks::Wall("Wall_Q", "WallStone"), wall_looks::Wall("Wall_TBLR", "WallStone"));
    EXPECT_EQ(wall_looks::Wall("Wall_T", "Marble"), wall_looks::Wall("Wall_T", "WallStone"));
}

// The middle of each side: a closed side runs opaque to the edge, so neighbours join into one mass; an open
// side leaves a margin.
TEST(WallLooks, ClosedSidesReachTheEdgeAndOpenSidesHaveARim) {
    struct Edge {
        int bit, x, y;
    } edges[] = {{1, 50, 0}, {2, 50, 99}, {4, 0, 50}, {8, 99, 50}};
    for (int bits = 0; bits < 16; ++bits) {
        auto sprite = wall_looks::Wall(MeshName(bits), "WallStone");
        for (const Edge& e : edges) {
            const bool open = bits & e.bit;
            EXPECT_EQ(Pixel(*sprite, e.x, e.y).a, open ? 0.0f : 1.0f)
                << MeshName(bits) << " at " << e.x << "," << e.y;
        }
        // Corners round off only where both of their sides are open.
        const bool roundTopLeft = (bits & 1) && (bits & 4);
        EXPECT_EQ(Pixel(*sprite, 3, 3).a < 0.5f, roundTopLeft) << MeshName(bits);
    }
    const engine::Color stone = Pixel(*wall_looks::Wall("Wall_Closed", "WallStone"), 50, 50);
    const engine::Color secret = Pixel(*wall_looks::Wall("Wall_Closed", "WallSecret"), 20, 80);
    EXPECT_GT(secret.r, stone.r);
    EXPECT_LT(secret.b, stone.b);
}

TEST(WallLooks, GrassRisesAboveTheCellAndTheCoverIsAnEvenOpaqueSlab) {
    auto top = wall_looks::Grass("Grass_Top", "Grass");
    EXPECT_NE(top, wall_looks::Grass("Grass_Top", "GrassSecret"));
    EXPECT_NE(top, wall_looks::Grass("Grass_Left", "Grass"));
    EXPECT_EQ(top->Size().x, 1.0f);
    EXPECT_FLOAT_EQ(top->Size().y, 1.2f);
    // The pivot is the cell's centre: half a cell above the bottom of the texture.
    EXPECT_FLOAT_EQ(top->pivot.y * top->Size().y, 0.5f);
    EXPECT_GT(Pixel(*top, 50, 22).a, 0.9f) << "the strip along the cell's top edge";
    EXPECT_EQ(Pixel(*top, 50, 100).a, 0.0f) << "nothing on the wall's face";

    auto tile = wall_looks::CoverTile();
    for (int y = 0; y < tile->Height(); y += 9)
        for (int x = 0; x < tile->Width(); x += 9) ASSERT_EQ(tile->GetPixel(x, y).a, 1.0f) << x << "," << y;
    EXPECT_NE(wall_looks::SecretMark(), nullptr);
}

}  // namespace
