// Debug lines: off by default, one frame's lines at a time, gizmo hooks only while switched on.
#include "engine/render/debug_draw.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/i_gizmo_drawer.h"
#include "engine/render/line_mesh.h"
#include "engine/render/line_renderer.h"
#include "support/engine_fixture.h"

using namespace engine;
using namespace engine::render;

namespace {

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
    debug.Line({0, 0, 0}, {0, 0, 1}, Color::Blue());
    ASSERT_EQ(debug.Lines().size(), 3u);
    EXPECT_EQ(debug.Lines()[0].color, Color::White());
    EXPECT_EQ(debug.Lines()[1].color, Color::Red());
    EXPECT_EQ(debug.Lines()[2].color, Color::Blue());
    EXPECT_EQ(debug.Lines()[1].to, Vector3(0, 1, 0));
    Frames(1);
    EXPECT_TRUE(debug.Lines().empty()) << "the next frame starts with an empty list";

    debug.Line({0, 0, 0}, {1, 0, 0});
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
    EXPECT_EQ(mesh->triangles.size(), 12u);
    EXPECT_EQ(mesh->vertices[0], Vector3(0, 0.25f, 0));
    EXPECT_EQ(mesh->vertices[1], Vector3(0, -0.25f, 0));
    EXPECT_EQ(mesh->vertices[4], Vector3(1.75f, 2, 0));
    EXPECT_EQ(mesh->colors[3], Color::Red());

    line->SetPoints({{1, 1, 0}});
    EXPECT_TRUE(BakeLineMesh(*line)->vertices.empty());
    line->SetLoop(true);
    line->SetPoints({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    EXPECT_EQ(BakeLineMesh(*line)->triangles.size(), 18u);
}

}  // namespace
