// Debug lines: off by default, one frame's lines at a time, gizmo hooks only while switched on.
#include "engine/render/debug_draw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/platform/input_system.h"
#include "engine/platform/null_platform_backend.h"
#include "engine/render/camera.h"
#include "engine/render/i_gizmo_drawer.h"
#include "engine/render/line_mesh.h"
#include "engine/render/line_renderer.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/render_system.h"
#include "support/engine_fixture.h"

using namespace engine;
using namespace engine::render;

namespace {

// Checks the path of a debug line: recorded by a direct call or by a component's gizmo hook, kept
// for one frame, then turned into screen-space triangles by a render pass. The recorder is shared,
// reached through DebugDraw::Current(), and drops lines while it is off, so tests enable it before
// they draw. Lines added by hand are gone after the next frame, so those that must reach the
// screen come from components whose hook draws them again on every frame. The last test feeds key
// presses through a scripted platform backend to flip the switch.
class DebugDrawTest : public testsupport::EngineTest {
protected:
    DebugDraw& debug = DebugDraw::Current();
};

class Marker final : public Component, public IGizmoDrawer {
public:
    int calls = 0;
    void OnDrawGizmos() override {
        ++calls;
        DebugDraw::Current().SetColor(Color::Green());  // a hook's colour stays with that hook
        DebugDraw::Current().Line(GetTransform().Position(), GetTransform().Position() + Vector3::Up());
    }
};

TEST_F(DebugDrawTest, NothingIsRecordedOrCalledUntilSwitchedOn) {
    EXPECT_FALSE(debug.Enabled());
    auto* marker = GameObject::Create("marker")->AddComponent<Marker>();
    debug.Line({0, 0, 0}, {1, 0, 0});
    Frames(2);
    EXPECT_TRUE(debug.Lines().empty());
    EXPECT_EQ(marker->calls, 0);
}

TEST_F(DebugDrawTest, LinesLastOneFrameAndKeepTheirColour) {
    debug.SetEnabled(true);
    debug.Line({0, 0, 0}, {1, 0, 0});
    debug.SetColor(Color::Red());
    debug.Line({0, 0, 0}, {0, 1, 0});
    // A colour passed with the line applies to that line, while the first line shows that white is
    // the starting colour.
    debug.Line({0, 0, 0}, {0, 0, 1}, Color::Blue());
    ASSERT_EQ(debug.Lines().size(), 3u);
    EXPECT_EQ(debug.Lines()[0].color, Color::White());
    EXPECT_EQ(debug.Lines()[1].color, Color::Red());
    EXPECT_EQ(debug.Lines()[2].color, Color::Blue());
    EXPECT_EQ(debug.Lines()[1].to, Vector3(0, 1, 0));
    Frames(1);
    EXPECT_TRUE(debug.Lines().empty()) << "the next frame starts with an empty list";

    debug.Line({0, 0, 0}, {1, 0, 0});
    // Switching off empties the list at once, without waiting for a frame.
    debug.SetEnabled(false);
    EXPECT_TRUE(debug.Lines().empty());
}

TEST_F(DebugDrawTest, GizmoHooksRunOncePerFrameOnActiveEnabledComponentsWhileOn) {
    debug.SetEnabled(true);
    auto* a = GameObject::Create("a")->AddComponent<Marker>();
    auto* hidden = GameObject::Create("hidden")->AddComponent<Marker>();
    hidden->GetGameObject().SetActive(false);
    auto* off = GameObject::Create("off")->AddComponent<Marker>();
    off->SetEnabled(false);
    a->GetTransform().SetPosition({3, 4, 0});
    Frames(2);
    // Two frames give two calls but only one line below, since the list is emptied between them.
    EXPECT_EQ(a->calls, 2);
    EXPECT_EQ(hidden->calls, 0);
    EXPECT_EQ(off->calls, 0);
    ASSERT_EQ(debug.Lines().size(), 1u) << "the last frame's lines are readable until the next frame";
    EXPECT_EQ(debug.Lines()[0].from, Vector3(3, 4, 0));
    EXPECT_EQ(debug.Lines()[0].color, Color::Green());
    EXPECT_EQ(debug.GetColor(), Color::White());
}

TEST_F(DebugDrawTest, ALineBakesIntoARibbonOfTwoVerticesPerPoint) {
    auto* line = GameObject::Create("line")->AddComponent<LineRenderer>();
    line->SetWidth(0.5f);
    line->SetColor(Color::Red());
    line->SetPoints({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}});
    auto mesh = BakeLineMesh(*line);
    ASSERT_TRUE(mesh->IsValid());
    ASSERT_EQ(mesh->vertices.size(), 6u);
    // Three points make two segments, each a quad of two triangles: 2 * 6 = 12 indices.
    EXPECT_EQ(mesh->triangles.size(), 12u);
    // The first segment runs along +x, so its two vertices sit half the width, 0.25, above and
    // below the point. At the last point the line runs along +y, which puts vertex 4 at x = 2 -
    // 0.25 = 1.75.
    EXPECT_EQ(mesh->vertices[0], Vector3(0, 0.25f, 0));
    EXPECT_EQ(mesh->vertices[1], Vector3(0, -0.25f, 0));
    EXPECT_EQ(mesh->vertices[4], Vector3(1.75f, 2, 0));
    EXPECT_EQ(mesh->colors[3], Color::Red());

    line->SetPoints({{1, 1, 0}});
    EXPECT_TRUE(BakeLineMesh(*line)->vertices.empty());
    line->SetLoop(true);
    line->SetPoints({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    // Closing the loop adds a third segment from the last point back to the first: 3 * 6 = 18.
    EXPECT_EQ(BakeLineMesh(*line)->triangles.size(), 18u);
}

// The pass: lines through the main camera in screen pixels, over the world and under later passes.
class DebugPassTest : public DebugDrawTest {
protected:
    DebugPassTest() {
        auto b = std::make_unique<NullRenderBackend>();
        // The render system takes ownership on the next line, so the raw pointer is taken before
        // the move. It stays usable as long as that backend is installed.
        backend = b.get();
        RenderSystem::Current().SetBackend(std::move(b));
        GameObject* go = GameObject::Create("cam");
        go->GetTransform().SetPosition({0, 0, -10});
        camera = go->AddComponent<Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(5);  // 80 pixels per unit on the 450 x 800 screen, origin at (225, 400)
    }
    // The untextured triangles of the last frame, and where they stand among its commands.
    const DrawCommand* DebugTriangles(size_t* index = nullptr) const {
        // The returned pointer leads into this list, so read it before running another frame. The
        // first match is taken, which is enough because these scenes draw no other untextured
        // triangles.
        const auto& cmds = backend->LastFrame().commands;
        for (size_t i = 0; i < cmds.size(); ++i)
            if (cmds[i].kind == DrawCommand::Kind::Triangles && !cmds[i].texture) {
                if (index) *index = i;
                return &cmds[i];
            }
        return nullptr;
    }
    // A gizmo drawer's line, drawn every frame.
    class Ray final : public Component, public IGizmoDrawer {
    public:
        Vector3 from, to;
        void OnDrawGizmos() override { DebugDraw::Current().Line(from, to, Color::Yellow()); }
    };
    Ray* AddRay(Vector3 from, Vector3 to) {
        auto* ray = GameObject::Create("ray")->AddComponent<Ray>();
        ray->from = from;
        ray->to = to;
        return ray;
    }

    NullRenderBackend* backend;
    Camera* camera;
};

TEST_F(DebugPassTest, ALineIsAThinQuadInItsColourOverTheWorldAndUnderLaterPasses) {
    AddRay({-1, 0, 0}, {1, 0.5f, 0});
    // Order 100 places this pass after the debug lines, and its text marks that place for the
    // checks on command order.
    RenderSystem::Current().AddPass(100, [](DrawList& out) {
        out.AddText("interface", {0, 0}, 10, Color::White(), TextAlignment::Left, false);
    });
    Frames(1);
    EXPECT_EQ(DebugTriangles(), nullptr) << "off: nothing is drawn";

    debug.SetEnabled(true);
    Frames(1);
    size_t at = 0;
    const DrawCommand* lines = DebugTriangles(&at);
    ASSERT_NE(lines, nullptr);
    ASSERT_EQ(lines->vertices.size(), 4u);
    ASSERT_EQ(lines->indices.size(), 6u);
    for (const DrawVertex& v : lines->vertices) EXPECT_EQ(v.color, Color::Yellow());
    // From (145, 400) to (305, 440), one pixel to either side.
    const Vector2 mid0 = (lines->vertices[0].position + lines->vertices[1].position) * 0.5f;
    // Each pair of vertices straddles the line, 0 and 1 at its start, 2 and 3 at its end, so the
    // midpoints give the end points: x = 225 - 80 = 145 and 225 + 80 = 305, and y = 400 + 0.5 * 80
    // = 440 at the second.
    const Vector2 mid1 = (lines->vertices[2].position + lines->vertices[3].position) * 0.5f;
    EXPECT_NEAR(mid0.x, 145, 1e-3f);
    EXPECT_NEAR(mid0.y, 400, 1e-3f);
    EXPECT_NEAR(mid1.x, 305, 1e-3f);
    EXPECT_NEAR(mid1.y, 440, 1e-3f);
    EXPECT_NEAR((lines->vertices[0].position - lines->vertices[1].position).Magnitude(),
                DebugDraw::kLineWidth, 1e-3f);
    const auto& cmds = backend->LastFrame().commands;
    EXPECT_EQ(cmds[at - 1].kind, DrawCommand::Kind::Clip) << "clipped to the camera's view";
    // Ends the test here if the two reads below would run past the list.
    ASSERT_LT(at + 2, cmds.size());
    EXPECT_EQ(cmds[at + 1].kind, DrawCommand::Kind::Clip);
    EXPECT_EQ(cmds[at + 2].text, "interface");

    debug.SetEnabled(false);
    Frames(1);
    EXPECT_EQ(DebugTriangles(), nullptr);
}

TEST_F(DebugPassTest, ALineReachingBehindACameraStopsAtItsNearPlane) {
    camera->SetOrthographic(false);
    debug.SetEnabled(true);
    // Down and back towards the viewer, past the camera at z = -10.
    AddRay({0, -1, 0}, {0, -1, -20});
    Frames(1);
    const DrawCommand* lines = DebugTriangles();
    ASSERT_NE(lines, nullptr);
    for (const DrawVertex& v : lines->vertices) {
        // A point level with the camera has depth 0, and dividing by it would give infinite
        // coordinates; cutting at the near plane avoids that.
        EXPECT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y));
        EXPECT_LT(v.position.y, 400)
            << "the part behind the camera would come out mirrored, above the centre";
    }
    // Without a camera nothing is drawn.
    camera->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(DebugTriangles(), nullptr);
}

// A window backend that presses one key on a given frame.
class KeyPress final : public platform::IPlatformBackend {
public:
    KeyPress(platform::KeyCode key, std::vector<int> frames) : _key(key), _frames(std::move(frames)) {}
    void PollEvents(std::vector<platform::PlatformEvent>& out) override {
        // Polls count from 1, one per frame. With frames 2 and 5, key down comes at polls 2 and 5,
        // and the matching key up at 3 and 6.
        ++_polls;
        // Keep _frames ascending: for neighbours such as 2 and 3, the release of the first press
        // then goes out before the second press.
        for (int f : _frames)
            if (f == _polls) {
                platform::PlatformEvent e;
                e.type = platform::PlatformEvent::Type::KeyDown;
                e.key = _key;
                out.push_back(e);
                platform::PlatformEvent up = e;
                up.type = platform::PlatformEvent::Type::KeyUp;
                _release = up;
            } else if (f + 1 == _polls) {
                out.push_back(_release);
            }
    }
    Vector2Int ScreenSize() const override { return {450, 800}; }
    float ReportedDpi() const override { return 0; }

private:
    platform::KeyCode _key;
    std::vector<int> _frames;
    int _polls = 0;
    platform::PlatformEvent _release;
};

TEST_F(DebugDrawTest, TheToggleKeySwitchesDebugDrawingOnAndOff) {
    engine->Service<platform::InputSystem>().SetBackend(
        std::make_unique<KeyPress>(platform::KeyCode::F3, std::vector<int>{2, 5}));
    debug.SetToggleKey(platform::KeyCode::F3);
    auto* marker = GameObject::Create("marker")->AddComponent<Marker>();
    Frames(1);
    EXPECT_FALSE(debug.Enabled());
    Frames(1);
    EXPECT_TRUE(debug.Enabled()) << "the press turns it on in its own frame";
    EXPECT_EQ(marker->calls, 1);
    // These are frames 3 and 4: the release arrives in the first of them, and the next press is
    // not due until frame 5.
    Frames(2);
    EXPECT_TRUE(debug.Enabled()) << "holding or releasing the key changes nothing";
    Frames(1);
    EXPECT_FALSE(debug.Enabled());
    EXPECT_TRUE(debug.Lines().empty());

    // Without a key, presses do nothing.
    debug.SetToggleKey(platform::KeyCode::None);
    // A new backend starts its own count, so its press at poll 1 falls in the first frame below.
    engine->Service<platform::InputSystem>().SetBackend(
        std::make_unique<KeyPress>(platform::KeyCode::F3, std::vector<int>{1}));
    Frames(2);
    EXPECT_FALSE(debug.Enabled());
}

}  // namespace
