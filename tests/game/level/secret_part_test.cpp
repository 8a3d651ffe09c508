// The secret part: the covered area and the cover's quads, the point test, and the hero crushing an entrance.
#include <gtest/gtest.h>

#include <algorithm>

#include "../play/play_fixture.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/rx/message_broker.h"
#include "game/level/walls/mesh_generator.h"
#include "game/level/walls/secret_level_part_controller.h"
#include "game/level/walls/secret_wall.h"
#include "game/level/walls/wall_content.h"
#include "game/level/walls/wall_looks.h"

using namespace game::level;

namespace {

class SecretPartTest : public playtest::PlayTest {};

// A ring of secret-style walls around 3 x 2 empty cells (columns 3..5, rows 2..3), entered through the
// secret wall at (2, 2), which the hero at (0, 2) slides into.
const char* kRing = R"(
map
..=====
..=...=
P.S...=
..=====
......F
end
)";

bool Has(const std::vector<engine::Rect>& rects, engine::Rect r) {
    return std::find(rects.begin(), rects.end(), r) != rects.end();
}

TEST_F(SecretPartTest, RingAreaHoldsTheInnerCellsAndTheRingAndTheCoverSkipsTheEntrance) {
    LevelBehaviour* level = BuildMap(kRing);
    const SecretLevelPartController* part = level->Grid()->SecretPart();
    ASSERT_NE(part, nullptr);
    ASSERT_EQ(part->AllEnters().size(), 1u);
    EXPECT_EQ(part->MainEnter(), Cell(*level, 2, 2));
    EXPECT_EQ(part->WallCount(), 13u);
    EXPECT_EQ(part->Cells().size(), 14u);
    EXPECT_EQ(part->Cells().back(), Cell(*level, 2, 2));

    const auto& area = part->Area();
    EXPECT_EQ(area.size(), 6u + 14u);
    for (int x = 3; x <= 5; ++x)
        for (int y = 2; y <= 3; ++y) EXPECT_TRUE(Has(area, {float(x), float(y), 1, 1})) << x << "," << y;
    // The enclosed cells come first, row by row; the ring follows sorted by row, then column.
    EXPECT_EQ(area[0], (engine::Rect{3, 2, 1, 1}));
    EXPECT_EQ(area[6], (engine::Rect{2, 1, 1, 1}));
    EXPECT_FALSE(Has(area, {0, 2, 1, 1}));

    const CoverMesh& mesh = level->Grid()->SecretMeshGenerator()->Mesh();
    EXPECT_EQ(mesh.vertices.size(), 4u * 20u);
    EXPECT_EQ(mesh.uv.size(), 4u * 20u);
    EXPECT_EQ(mesh.triangles.size(), 6u * 20u);
    EXPECT_EQ(mesh.QuadCount(), 19u);
    // The first quad covers the first inner cell: corners in x-z, front towards the viewer once turned.
    EXPECT_EQ(mesh.vertices[0], (engine::Vector3{3, 0, 2}));
    EXPECT_EQ(mesh.vertices[2], (engine::Vector3{4, 0, 3}));
    EXPECT_EQ(mesh.triangles[5], 3);
    auto& cover = level->Grid()->SecretMeshGenerator()->GetGameObject();
    EXPECT_TRUE(cover.ActiveSelf());
    EXPECT_EQ(cover.GetTransform().Position(), (engine::Vector3{0, 0, -0.5f}));

    // Lower and left edges are inside, upper and right edges only when the next rect holds them.
    struct Point {
        engine::Vector2 p;
        bool inside;
    } points[] = {{{3, 2}, true},     {{6, 2.5f}, true},     {{7, 2.5f}, false},
                  {{4.5f, 5}, false}, {{4.5f, 4.99f}, true}, {{1.99f, 2}, false}};
    for (const Point& q : points) EXPECT_EQ(part->Contains(q.p), q.inside) << q.p.x << "," << q.p.y;
}

TEST_F(SecretPartTest, ALevelWithoutASecretPartHasAnEmptyCover) {
    LevelBehaviour* level = BuildMap("map\n#P.F#\nend\n");
    const SecretLevelPartController* part = level->Grid()->SecretPart();
    EXPECT_TRUE(part->AllEnters().empty());
    EXPECT_TRUE(part->Cells().empty());
    EXPECT_EQ(part->MainEnter(), nullptr);
    EXPECT_EQ(level->Grid()->SecretMeshGenerator()->Mesh().QuadCount(), 0u);
    EXPECT_FALSE(part->Contains({2.5f, 0.5f}));
}

TEST(SecretPartArea, OnlyCellsEveryStraightLineOfWhichMeetsABorderAreEnclosed) {
    // A U open at the top: the cell in its middle sees the top side of the box along its column.
    // A box with a notch: the cell behind the notch reaches the outside only around a corner.
    auto rects = [](std::initializer_list<std::pair<int, int>> cells) {
        std::vector<engine::Rect> out;
        for (auto [x, y] : cells) out.push_back({float(x), float(y), 1, 1});
        return out;
    };
    auto u = MeshGenerator::FillEmpty(rects({{0, 0}, {1, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {2, 2}}));
    EXPECT_FALSE(Has(u, {1, 1, 1, 1}));
    EXPECT_EQ(u.size(), 7u);
    //  ####      row 3
    //  #..#      (1,2) and (2,1): every straight line from them meets a border cell
    //  ##.#
    //  ####      row 0
    auto box = MeshGenerator::FillEmpty(rects({{0, 0},
                                               {1, 0},
                                               {2, 0},
                                               {3, 0},
                                               {0, 1},
                                               {1, 1},
                                               {3, 1},
                                               {0, 2},
                                               {3, 2},
                                               {0, 3},
                                               {1, 3},
                                               {2, 3},
                                               {3, 3}}));
    EXPECT_TRUE(Has(box, {1, 2, 1, 1}));
    EXPECT_TRUE(Has(box, {2, 1, 1, 1}));
    EXPECT_TRUE(MeshGenerator::FillEmpty({}).empty());
}

TEST_F(SecretPartTest, TheHeroCrushesTheEntranceOnceAndTheSecretPartIsRevealed) {
    LevelBehaviour* level = BuildMap(kRing);
    auto* secret = ContentAt<SecretWall>(*level, 2, 2);
    auto* ringWall = ContentAt<WallContent>(*level, 2, 3);
    auto* diagonal = ContentAt<WallContent>(*level, 3, 1);
    ASSERT_TRUE(secret && ringWall && diagonal);
    EXPECT_TRUE(secret->View()->IsVisible());
    auto* look = secret->GetComponent<engine::render::SpriteRenderer>();
    ASSERT_NE(look, nullptr);
    EXPECT_TRUE(look->Enabled());
    EXPECT_FALSE(ringWall->View()->IsVisible());
    EXPECT_FALSE(HasFlag(ringWall->View()->Position(), WallEnvironmentPosition::EmptyBottom));
    int messages = 0;
    auto sub = engine::rx::MessageBroker::Default().Receive<SecretWallDestroyed>().Subscribe(
        [&](const SecretWallDestroyed& m) {
            ++messages;
            EXPECT_EQ(m.Wall.Get(), secret);
            // The crash bursts from the wall's sides as it breaks.
            ASSERT_NE(secret->CrashEffect(), nullptr);
            EXPECT_TRUE(secret->CrashEffect()->IsPlaying());
            EXPECT_GT(secret->CrashEffect()->Simulation().LiveCount(), 0);
        });

    game::play::PlayerBehaviour* hero = Hero(level);
    hero->Movement()->Move({1, 0});
    Settle(hero);
    // The hero slid through the secret wall to the far side of the inner room.
    EXPECT_EQ(hero->CurrentCell(), Cell(*level, 5, 2));
    EXPECT_EQ(messages, 1);
    EXPECT_TRUE(secret->IsDestroyed());
    EXPECT_FALSE(secret->View()->IsVisible());
    EXPECT_FALSE(look->Enabled());
    EXPECT_FALSE(level->Grid()->SecretMeshGenerator()->GetGameObject().ActiveSelf());
    EXPECT_TRUE(ringWall->View()->IsVisible());
    // The crushed wall no longer closes the sides of its neighbours, diagonal ones included.
    EXPECT_TRUE(HasFlag(ringWall->View()->Position(), WallEnvironmentPosition::EmptyBottom));
    EXPECT_TRUE(
        HasFlag(ContentAt<WallContent>(*level, 2, 1)->View()->Position(), WallEnvironmentPosition::EmptyTop));

    // Back out through the entrance: the crushed wall ignores the second contact.
    hero->Movement()->Move({-1, 0});
    Settle(hero);
    EXPECT_EQ(hero->CurrentCell(), Cell(*level, 0, 2));
    EXPECT_EQ(messages, 1);
    sub->Dispose();
}

TEST_F(SecretPartTest, ABodyThatIsNotTheHeroDoesNotCrushIt) {
    LevelBehaviour* level = BuildMap(kRing);
    auto* secret = ContentAt<SecretWall>(*level, 2, 2);
    SendBody({0.5f, 2.5f, 0}, Centre(2, 2));
    Frames(3);
    EXPECT_FALSE(secret->IsDestroyed());
    EXPECT_TRUE(level->Grid()->SecretMeshGenerator()->GetGameObject().ActiveSelf());
}

TEST_F(SecretPartTest, ShowMarkFadesTheMarkInAndEndsWithTheWall) {
    LevelBehaviour* level = BuildMap(kRing);
    auto* secret = ContentAt<SecretWall>(*level, 2, 2);
    const engine::Vector3 home = secret->GetTransform().Position();
    secret->ShowMark();
    EXPECT_TRUE(secret->IsMarkShown());
    Frames(30);
    EXPECT_GT(secret->MarkRenderer().color.a, 0.0f);
    EXPECT_LT(secret->MarkRenderer().color.a, 1.0f);
    Frames(40);
    EXPECT_FLOAT_EQ(secret->MarkRenderer().color.a, 1.0f);
    EXPECT_EQ(secret->GetTransform().Position(), home);
    secret->ShowMark();
    engine::Object::Destroy(&level->GetGameObject());
    Frames(30);  // tweens of the destroyed wall stop silently
    EXPECT_FALSE(Log().Contains("exception"));
}

// What a player sees: the hidden part under an even slab drawn over everything in it, the entrance a plain
// wall a shade warmer; once the entrance breaks the slab goes and the room shows in its own stone.
TEST_F(SecretPartTest, TheCoverHidesThePartUntilTheEntranceBreaks) {
    auto backend = std::make_unique<engine::render::NullRenderBackend>();
    engine::render::NullRenderBackend* frames = backend.get();
    engine::render::RenderSystem::Current().SetBackend(std::move(backend));
    auto* eye = engine::GameObject::Create("camera");
    eye->GetTransform().SetPosition({3.5f, 2.5f, -10});
    eye->AddComponent<engine::render::Camera>()->SetOrthographic(true);

    LevelBehaviour* level = BuildMap(kRing);
    auto* cover = level->Grid()->SecretMeshGenerator()->GetComponent<engine::render::MeshRenderer>();
    ASSERT_NE(cover, nullptr);
    ASSERT_NE(cover->GetMesh(), nullptr);
    EXPECT_EQ(cover->GetMesh()->vertices, level->Grid()->SecretMeshGenerator()->Mesh().vertices);
    EXPECT_EQ(cover->GetMesh()->triangles, level->Grid()->SecretMeshGenerator()->Mesh().triangles);
    auto coverTriangles = [&] {
        size_t n = 0;
        for (const auto& c : frames->LastFrame().commands)
            if (c.texture == wall_looks::CoverTile()) n += c.indices.size() / 3;
        return n;
    };
    Frames(1);
    EXPECT_EQ(coverTriangles(), 2u * 20u) << "the skipped entrance's place is an empty triangle pair";
    // Over everything the level draws in the part.
    size_t below = 0;
    for (engine::Transform* child : level->GetTransform().Children()) {
        if (child == &cover->GetTransform()) continue;
        for (auto* r : child->GetGameObject().GetComponentsInChildren<engine::render::SpriteRenderer>()) {
            EXPECT_LT(r->SortingOrder(), cover->SortingOrder()) << r->GetGameObject().Name();
            ++below;
        }
    }
    EXPECT_GT(below, 14u) << "the walls, the hero and the finish";

    auto* secret = ContentAt<SecretWall>(*level, 2, 2);
    auto* plain = ContentAt<WallContent>(*level, 2, 3);
    auto* look = secret->GetComponent<engine::render::SpriteRenderer>();
    EXPECT_EQ(look->GetSprite(), wall_looks::Wall(secret->View()->Renderer().mesh, "WallStone"));
    EXPECT_NE(look->GetColor(), engine::Color::White());
    EXPECT_EQ(plain->GetComponent<engine::render::SpriteRenderer>()->GetColor(), engine::Color::White());

    game::play::PlayerBehaviour* hero = Hero(level);
    hero->Movement()->Move({1, 0});
    Settle(hero);
    ASSERT_TRUE(secret->IsDestroyed());
    Frames(1);
    EXPECT_EQ(coverTriangles(), 0u);
    auto* ring = plain->GetComponent<engine::render::SpriteRenderer>();
    EXPECT_TRUE(ring->Enabled());
    EXPECT_EQ(ring->GetSprite(), wall_looks::Wall(plain->View()->Renderer().mesh, "WallSecret"));
}

TEST_F(SecretPartTest, TheMarkIsDrawnAsItFadesInAndGoesWithTheCrush) {
    LevelBehaviour* level = BuildMap(kRing);
    auto* secret = ContentAt<SecretWall>(*level, 2, 2);
    engine::render::SpriteRenderer* mark = nullptr;
    for (engine::Transform* child : secret->GetTransform().Children())
        if (child->GetGameObject().Name() == "Mark")
            mark = child->GetGameObject().GetComponent<engine::render::SpriteRenderer>();
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->GetSprite(), wall_looks::SecretMark());
    EXPECT_EQ(mark->GetColor().a, 0.0f);
    secret->ShowMark();
    Frames(70);
    EXPECT_FLOAT_EQ(mark->GetColor().a, 1.0f);
    EXPECT_TRUE(mark->Enabled());
    Hero(level)->Movement()->Move({1, 0});
    Settle(Hero(level));
    EXPECT_FALSE(mark->Enabled());
}

}  // namespace
