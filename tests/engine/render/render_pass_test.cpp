// The render pass on the null backend: what is drawn, in which order, where, and in what colour.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "support/engine_fixture.h"

namespace {

using namespace engine;
using namespace engine::render;
using Kind = DrawCommand::Kind;

// Runs the whole render pass against a backend that only records draw commands, so tests can
// compare kinds, positions and colours exactly. The usual path is to create objects, call Frames,
// then read the recorded commands through First or DrawnOrder. Screen coordinates start at the
// bottom-left with y upwards, and the world origin lands at (225, 400), the centre of the screen.
class RenderPassTest : public testsupport::EngineTest {
protected:
    RenderPassTest() {
        // The render system takes ownership of the backend, so the raw pointer is saved before the
        // move and stays usable only while that backend is installed.
        auto b = std::make_unique<NullRenderBackend>();
        backend = b.get();
        RenderSystem::Current().SetBackend(std::move(b));
        GameObject* go = GameObject::Create("cam");
        // The camera looks along +z from z = -10, so a larger z is farther away and anything below
        // -10 is behind it.
        go->GetTransform().SetPosition({0, 0, -10});
        camera = go->AddComponent<Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(5);  // 80 pixels per unit on the 450 × 800 screen
        camera->SetBackgroundColor(Color::Blue());
    }
    // A 1 × 1 world-unit sprite with a texture of its own, so each one is its own command.
    SpriteRenderer* Sprite(const char* name, Vector3 at, int order = 0) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform().SetPosition(at);
        auto* r = go->AddComponent<SpriteRenderer>();
        // Ten texture pixels at ten pixels per unit make the sprite one unit wide, which is 80
        // screen pixels.
        r->SetSprite(Sprite::Create(Texture::Create(10, 10), 10));
        r->SetSortingOrder(order);
        // Commands carry a texture but no object name, so the texture's address is the key that
        // leads back to the sprite. Two sprites sharing a texture would overwrite each other's
        // entry.
        textures[r->GetSprite()->texture.get()] = name;
        return r;
    }
    // Names of the sprites in drawing order.
    std::vector<std::string> DrawnOrder() {
        std::vector<std::string> out;
        for (auto& c : backend->LastFrame().commands)
            if (c.kind == Kind::Triangles && c.texture) out.push_back(textures[c.texture.get()]);
        return out;
    }
    // Returns null when the frame has no such command, so callers assert before reading. The
    // pointer leads into the backend's recorded frame and is fetched again after each Frames call.
    const DrawCommand* First(Kind k) {
        for (auto& c : backend->LastFrame().commands)
            if (c.kind == k) return &c;
        return nullptr;
    }

    NullRenderBackend* backend;
    Camera* camera;
    std::map<const Texture*, std::string> textures;
};

TEST_F(RenderPassTest, EachFrameClearsTheViewAndDrawsThroughTheBackend) {
    Sprite("s", {});
    Frames(3);
    EXPECT_EQ(backend->Frames(), 3);
    EXPECT_EQ(RenderSystem::Current().FramesRendered(), 3);
    const auto& cmds = backend->LastFrame().commands;
    // Stops here if commands are missing, since the lines below index into the list. The three
    // expected at least are the clip, the clear and the sprite's triangles.
    ASSERT_GE(cmds.size(), 3u);
    EXPECT_EQ(cmds[0].kind, Kind::Clip);
    EXPECT_EQ(cmds[1].kind, Kind::Clear);
    EXPECT_EQ(cmds[1].color, Color::Blue());
    EXPECT_EQ(cmds[1].rect, Rect(0, 0, 450, 800));
    // One sprite is one quad, drawn as two triangles. The count covers the last frame alone, so
    // three frames do not add up to six.
    EXPECT_EQ(backend->LastFrame().TriangleCount(), 2u);
}

class RenderSystemWithoutBackend : public testsupport::EngineTest {};

TEST_F(RenderSystemWithoutBackend, BuildsNoFrameUntilABackendIsInstalled) {
    int built = 0;
    // The pass is registered while there is no backend, and it must survive until one arrives
    // without being called in between.
    RenderSystem::Current().AddPass(10, [&built](DrawList&) { ++built; });
    Frames(3);
    EXPECT_EQ(built, 0) << "a headless run spends nothing on drawing";
    EXPECT_EQ(RenderSystem::Current().FramesRendered(), 0);
    RenderSystem::Current().SetBackend(std::make_unique<NullRenderBackend>());
    // Frames run without a backend are not made up for later: five have passed by now, but just
    // these two are built and counted.
    Frames(2);
    EXPECT_EQ(built, 2);
    EXPECT_EQ(RenderSystem::Current().FramesRendered(), 2);
}

// Sorting order outranks distance: "bottom" is the nearest sprite, 5 units from the camera, yet is
// drawn first with order -1, and "top" is the farthest at 15 units yet is drawn last with order 3.
// Within order 0 the farther goes first, with distances 12, 10, 10 and 9, and the tie at 10 falls
// back to creation order.
TEST_F(RenderPassTest, SortingOrderThenDistanceThenCreation) {
    Sprite("near-late", {0, 0, -1}, 0);
    Sprite("top", {0, 0, 5}, 3);
    Sprite("far", {0, 0, 2}, 0);
    Sprite("bottom", {0, 0, -5}, -1);
    Sprite("created-first", {0, 0, 0}, 0);
    Sprite("created-second", {0, 0, 0}, 0);
    Frames(1);
    EXPECT_EQ(DrawnOrder(), (std::vector<std::string>{"bottom", "far", "created-first", "created-second",
                                                      "near-late", "top"}));
}

TEST_F(RenderPassTest, OnlyVisibleEnabledRenderersAreDrawn) {
    Sprite("shown", {});
    Sprite("disabled", {})->SetEnabled(false);
    Sprite("inactive", {})->GetGameObject().SetActive(false);
    // Half the view is 225 / 80, about 2.8 units wide, so x = 40 is far outside it.
    Sprite("off-screen", {40, 0, 0});
    Sprite("behind", {0, 0, -20});
    Sprite("other-layer", {})->GetGameObject().SetLayer(5);
    // The complement keeps each layer bit except that of layer 5, so just the sprite moved to that
    // layer is culled.
    camera->SetCullingMask(~LayerMask::FromLayer(5).value);
    SpriteRenderer* destroyed = Sprite("destroyed", {});
    Frames(1);
    // Destroy comes after a frame in which the object was live. It must already be gone from the
    // drawing of the very next frame.
    Object::Destroy(destroyed->GetGameObject());
    Sprite("re-enabled", {})->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(DrawnOrder(), (std::vector<std::string>{"shown"}));
}

TEST_F(RenderPassTest, ASpriteLandsWhereTheCameraSaysWithItsTintAndFlip) {
    SpriteRenderer* s = Sprite("s", {1, -1, 0});
    s->SetColor({1, 0.5f, 0.5f, 1});
    s->SetFlipX(true);
    // The material colour multiplies the sprite's own tint channel by channel: (1, 0.5, 0.5) times
    // (0.5, 1, 1) gives the (0.5, 0.5, 0.5) expected at the vertices.
    auto mat = Material::Create({0.5f, 1, 1, 1});
    s->SetSharedMaterial(mat);
    Frames(1);
    const DrawCommand* tri = First(Kind::Triangles);
    ASSERT_NE(tri, nullptr);
    ASSERT_EQ(tri->vertices.size(), 4u);
    // Centre (225, 400) + (80, -80); 80 pixels a side; the first corner is the bottom-left.
    EXPECT_EQ(tri->vertices[0].position, Vector2(265, 280));
    EXPECT_EQ(tri->vertices[2].position, Vector2(345, 360));
    EXPECT_EQ(tri->vertices[0].uv,
              Vector2(1, 1));  // mirrored: the left edge samples the right of the texture
    EXPECT_EQ(tri->vertices[0].color, Color(0.5f, 0.5f, 0.5f, 1));
}

// A scrolled image wraps around inside the sprite's rectangle: the quad splits where the rectangle's edge
// comes round, each piece sampling only inside the rectangle.
TEST_F(RenderPassTest, AScrolledSpriteWrapsItsImageAroundItsRectangle) {
    // The expected edges of one piece. Left and right are screen sides, so in a mirrored piece
    // uLeft is greater than uRight.
    struct Quad {
        float xLeft, xRight, yBottom, yTop, uLeft, uRight, vBottom, vTop;
    };
    struct Case {
        const char* name;
        Vector2 offset;
        bool flipX;
        Rect rect;
        std::vector<Quad> quads;  // bottom row first, left to right
    };
    const Rect whole{0, 0, 10, 10};
    // The v coordinate runs down the texture while screen y runs up, hence 1 at the bottom edge
    // and 0 at the top.
    const Quad unscrolled{265, 345, 280, 360, 0, 1, 1, 0};
    // With an offset of 0.25 the left edge samples u = 0.25. The remaining 0.75 of the image fills
    // 60 of the 80 pixels, x 265 to 325, and the last 20 pixels start again at u = 0. Whole turns
    // drop out, so -0.75 gives the same result as 0.25. Mirroring moves the pieces but keeps their
    // order in the command, which puts the first one on the right, at 285 to 345.
    const std::vector<Case> cases = {
        {"whole turns", {1, -2}, false, whole, {unscrolled}},
        {"a quarter right",
         {0.25f, 0},
         false,
         whole,
         {{265, 325, 280, 360, 0.25f, 1, 1, 0}, {325, 345, 280, 360, 0, 0.25f, 1, 0}}},
        {"three quarters left",
         {-0.75f, 0},
         false,
         whole,
         {{265, 325, 280, 360, 0.25f, 1, 1, 0}, {325, 345, 280, 360, 0, 0.25f, 1, 0}}},
        {"half up",
         {0, 0.5f},
         false,
         whole,
         {{265, 345, 280, 320, 0, 1, 0.5f, 0}, {265, 345, 320, 360, 0, 1, 1, 0.5f}}},
        {"both ways",
         {0.5f, 0.5f},
         false,
         whole,
         {{265, 305, 280, 320, 0.5f, 1, 0.5f, 0},
          {305, 345, 280, 320, 0, 0.5f, 0.5f, 0},
          {265, 305, 320, 360, 0.5f, 1, 1, 0.5f},
          {305, 345, 320, 360, 0, 0.5f, 1, 0.5f}}},
        {"mirrored",
         {0.25f, 0},
         true,
         whole,
         {{285, 345, 280, 360, 1, 0.25f, 1, 0}, {265, 285, 280, 360, 0.25f, 0, 1, 0}}},
        {"inside a part of the texture",
         {0.5f, 0},
         false,
         {2, 3, 4, 4},
         {{265, 305, 280, 360, 0.4f, 0.6f, 0.7f, 0.3f}, {305, 345, 280, 360, 0.2f, 0.4f, 0.7f, 0.3f}}},
    };
    SpriteRenderer* s = Sprite("s", {1, -1, 0});
    // The type needs its full name because the fixture's Sprite method hides it here. The copy
    // shares the original's texture but can be edited between cases, and since SetSprite is called
    // once, the renderer has to read the rectangle afresh for each frame.
    auto sprite = std::make_shared<engine::render::Sprite>(*s->GetSprite());
    s->SetSprite(sprite);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sprite->rect = c.rect;
        sprite->pixelsPerUnit = c.rect.width;  // one world unit wide and high either way
        s->SetUvOffset(c.offset);
        s->SetFlipX(c.flipX);
        Frames(1);
        const DrawCommand* tri = First(Kind::Triangles);
        ASSERT_NE(tri, nullptr);
        // The pieces share one texture and so arrive in a single command, four vertices to a
        // piece. A wrong count ends the test before the loop could read past the vertices.
        ASSERT_EQ(tri->vertices.size(), c.quads.size() * 4);
        for (size_t q = 0; q < c.quads.size(); ++q) {
            const Quad& e = c.quads[q];
            const DrawVertex* v = &tri->vertices[q * 4];
            // Vertices 0 and 2 are the opposite corners bottom-left and top-right, so these two
            // are enough to fix all four edges of a piece.
            EXPECT_NEAR(v[0].position.x, e.xLeft, 1e-3f) << "quad " << q;
            EXPECT_NEAR(v[2].position.x, e.xRight, 1e-3f) << "quad " << q;
            EXPECT_NEAR(v[0].position.y, e.yBottom, 1e-3f) << "quad " << q;
            EXPECT_NEAR(v[2].position.y, e.yTop, 1e-3f) << "quad " << q;
            EXPECT_NEAR(v[0].uv.x, e.uLeft, 1e-5f) << "quad " << q;
            EXPECT_NEAR(v[2].uv.x, e.uRight, 1e-5f) << "quad " << q;
            EXPECT_NEAR(v[0].uv.y, e.vBottom, 1e-5f) << "quad " << q;
            EXPECT_NEAR(v[2].uv.y, e.vTop, 1e-5f) << "quad " << q;
        }
    }
}

TEST_F(RenderPassTest, OwnMaterialsAreCopiesAndOverlayParametersTint) {
    auto shared = Material::Create(Color::White());
    SpriteRenderer* a = Sprite("a", {});
    SpriteRenderer* b = Sprite("b", {});
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);
    // GetMaterial gives this renderer a material of its own, copied from the shared one. The
    // changes below must therefore reach neither the shared material nor sprite "b".
    Material& own = a->GetMaterial();
    // Names the colour and the factor that form the overlay. The drawn colour moves from the base
    // towards the overlay colour by the factor: white towards red by 0.25 leaves green and blue at
    // 1 - 0.25 = 0.75.
    own.SetOverlayParameters("_TargetColor", "_ColorFactor");
    own.SetColor("_TargetColor", Color::Red());
    own.SetFloat("_ColorFactor", 0.25f);
    EXPECT_FLOAT_EQ(own.GetFloat("_ColorFactor"), 0.25f);
    // A parameter that was never set reads as zero instead of failing.
    EXPECT_FLOAT_EQ(own.GetFloat("missing"), 0.0f);
    EXPECT_EQ(b->SharedMaterial(), shared);
    EXPECT_FALSE(shared->HasFloat("_ColorFactor"));
    Frames(1);
    std::map<std::string, Color> colors;
    for (auto& c : backend->LastFrame().commands)
        if (c.kind == Kind::Triangles) colors[textures[c.texture.get()]] = c.vertices[0].color;
    EXPECT_EQ(colors["a"], Color(1, 0.75f, 0.75f, 1));
    EXPECT_EQ(colors["b"], Color::White());
}

TEST_F(RenderPassTest, TextMeshesAndLines) {
    GameObject* label = GameObject::Create("label");
    label->GetTransform().SetPosition({0, 2, 0});
    auto* text = label->AddComponent<TextRenderer>();
    text->SetText("12");
    text->SetFontSize(0.5f);
    text->SetAlignment(TextAlignment::Left);

    GameObject* m = GameObject::Create("mesh");
    auto* mesh = m->AddComponent<MeshRenderer>();
    mesh->SetMesh(Mesh::Disc(1, 8));
    GameObject* broken = GameObject::Create("broken");
    auto bad = Mesh::Quad(1, 1);
    // One stray index spoils the mesh, and the mesh is then left out whole. Drawing its good
    // triangles would raise the total below from 12 to 14.
    bad->triangles.push_back(7);
    broken->AddComponent<MeshRenderer>()->SetMesh(bad);

    GameObject* l = GameObject::Create("line");
    auto* line = l->AddComponent<LineRenderer>();
    line->SetPoints({{-1, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    line->SetWidth(0.25f);
    Frames(1);

    const DrawCommand* t = First(Kind::Text);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->text, "12");
    EXPECT_FLOAT_EQ(t->pixelSize, 40);  // half a unit at 80 pixels per unit
    // Two units above the centre is 400 + 2 × 80 = 560.
    EXPECT_EQ(t->position, Vector2(225, 560));
    EXPECT_EQ(t->alignment, TextAlignment::Left);
    // Disc: 8 triangles; line: 2 segments of 2; the broken mesh draws nothing. Untextured draws merge.
    EXPECT_EQ(backend->LastFrame().TriangleCount(), 12u);
    const DrawCommand* tri = First(Kind::Triangles);
    ASSERT_NE(tri, nullptr);
    EXPECT_EQ(tri->texture, nullptr);
}

TEST_F(RenderPassTest, PassesDrawAfterTheWorldInOrderAndCanBeRemoved) {
    auto& rs = RenderSystem::Current();
    std::vector<int> calls;
    // AddPass returns an id, which is what RemovePass needs later.
    int late = rs.AddPass(200, [&](DrawList& out) {
        calls.push_back(200);
        out.Clear({0, 0, 1, 1}, Color::Red());
    });
    rs.AddPass(100, [&](DrawList&) { calls.push_back(100); });
    // Records how many commands exist when it runs. The expected 0 shows that a pass with a
    // negative order comes before even the camera's clip and clear.
    rs.AddPass(-5, [&](DrawList& out) { calls.push_back(static_cast<int>(out.commands.size())); });
    Frames(1);
    EXPECT_EQ(calls, (std::vector<int>{0, 100, 200}));
    // The red clear is the frame's last command, so the pass with order 200 drew after the world.
    EXPECT_EQ(backend->LastFrame().commands.back().color, Color::Red());
    rs.RemovePass(late);
    // Forgets the first frame's calls, so the check below sees just the frame after the removal.
    calls.clear();
    Frames(1);
    EXPECT_EQ(calls, (std::vector<int>{0, 100}));
}

TEST_F(RenderPassTest, CamerasDrawByDepthIntoTheirViewports) {
    GameObject* go = GameObject::Create("overlay cam");
    auto* overlay = go->AddComponent<Camera>();
    // The lower depth makes this camera draw first, although it was created after the fixture's
    // camera.
    overlay->SetDepth(-1);
    overlay->SetViewportRect({0, 0, 0.5f, 0.5f});
    overlay->SetBackgroundColor(Color::Green());
    Frames(1);
    std::vector<Color> clears;
    for (auto& c : backend->LastFrame().commands)
        if (c.kind == Kind::Clear) clears.push_back(c.color);
    EXPECT_EQ(clears, (std::vector<Color>{Color::Green(), Color::Blue()}));
    // The first clip belongs to the camera drawn first. Half of 450 × 800 in each direction is 225
    // × 400.
    EXPECT_EQ(First(Kind::Clip)->rect, Rect(0, 0, 225, 400));
}

TEST_F(RenderPassTest, AHeadlessCaptureFailsCleanly) {
    // The flag ok starts as true so that a false can only have come from the callback. A failed
    // capture must still report back, within the next frame.
    bool called = false, ok = true;
    RenderSystem::Current().RequestCapture(dataDir.File("x.png"), [&](bool r, const std::string&) {
        called = true;
        ok = r;
    });
    Frames(1);
    EXPECT_TRUE(called);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(Log().Contains(LogType::Error, "has no pixels"));
}

}  // namespace
