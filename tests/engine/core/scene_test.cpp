// Scene registry, single loads and objects kept across loads.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

class SceneTest : public testsupport::EngineTest {};

TEST_F(SceneTest, SingleLoadReplacesScenesButKeepsKeptObjects) {
    auto& scenes = engine->Scenes();
    scenes.Register("Menu", [](Scene&) { GameObject::Create("menu-root"); });
    scenes.Register("Game", [](Scene&) { GameObject::Create("game-root"); });

    auto op = scenes.LoadScene("Menu");
    EXPECT_FALSE(op->IsDone());
    Frames(1);
    ASSERT_TRUE(op->IsDone());
    EXPECT_TRUE(op->Succeeded());
    EXPECT_EQ(scenes.ActiveScene()->Name(), "Menu");

    auto* kept = GameObject::Create("loader");
    auto* keptChild = GameObject::Create("child", &kept->GetTransform());
    scenes.DontDestroyOnLoad(*kept);
    Ref<GameObject> menuRoot(GameObject::Find("menu-root"));
    ASSERT_TRUE(menuRoot);

    scenes.LoadScene("Game");
    Frames(1);
    EXPECT_FALSE(menuRoot);
    EXPECT_EQ(GameObject::Find("loader"), kept);
    EXPECT_EQ(GameObject::Find("child"), keptChild);
    EXPECT_NE(GameObject::Find("game-root"), nullptr);
    EXPECT_TRUE(IsInLoadedScene(*kept));
    EXPECT_EQ(scenes.ActiveScene()->Name(), "Game");
    EXPECT_NE(scenes.GetSceneByName("DontDestroyOnLoad"), nullptr);
    EXPECT_EQ(scenes.GetSceneByName("Menu"), nullptr);
}

TEST_F(SceneTest, UnknownSceneFailsWithAnError) {
    auto op = engine->Scenes().LoadScene("Nowhere");
    EXPECT_TRUE(op->IsDone());
    EXPECT_FALSE(op->Succeeded());
    EXPECT_TRUE(Log().Contains(LogType::Error, "Nowhere"));
}

TEST_F(SceneTest, LaterRequestInTheSameFrameWins) {
    auto& scenes = engine->Scenes();
    int builtA = 0, builtB = 0;
    scenes.Register("A", [&](Scene&) { ++builtA; });
    scenes.Register("B", [&](Scene&) { ++builtB; });
    auto a = scenes.LoadScene("A");
    auto b = scenes.LoadScene("B");
    Frames(1);
    EXPECT_EQ(builtA, 0);
    EXPECT_EQ(builtB, 1);
    EXPECT_TRUE(a->IsDone());
    EXPECT_FALSE(a->Succeeded());
    EXPECT_TRUE(b->Succeeded());
}

TEST_F(SceneTest, ReparentingKeepsWorldPose) {
    auto* a = GameObject::Create("a");
    a->GetTransform().SetPosition({2, 3, 0});
    a->GetTransform().SetEulerAngles({0, 0, 90});
    auto* b = GameObject::Create("b");
    b->GetTransform().SetPosition({3, 3, 0});
    b->GetTransform().SetParent(&a->GetTransform(), true);
    EXPECT_EQ(b->GetTransform().Position(), Vector3(3, 3, 0));
    EXPECT_EQ(b->GetTransform().LocalPosition(), Vector3(0, -1, 0));
    a->GetTransform().SetPosition({0, 0, 0});
    EXPECT_EQ(b->GetTransform().Position(), Vector3(1, 0, 0));
    EXPECT_EQ(a->GetTransform().Find("b"), &b->GetTransform());
}

}  // namespace
