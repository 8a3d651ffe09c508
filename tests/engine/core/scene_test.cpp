// Scene registry, single loads and objects kept across loads.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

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

// Loads "Game" from its Start and has it built at once, as a start with nothing to show does.
struct LoadsGameAtOnce : Component {
    std::vector<std::string>* journal = nullptr;
    void Start() override {
        std::vector<std::string>& out = *journal;  // this object goes with its scene in the next call
        auto op = Engine::Current().Scenes().LoadScene("Game");
        Engine::Current().Scenes().FinishPendingLoad();
        out.push_back(op->Succeeded() && GameObject::Find("game-root") ? "built" : "not built");
    }
};

struct Journal : Component {
    std::vector<std::string>* journal = nullptr;
    void Start() override { journal->push_back("start"); }
};

TEST_F(SceneTest, ALoadFinishedAtOnceBuildsBeforeTheFrameEndsAndItsObjectsStartInTheFirstFrame) {
    auto& scenes = engine->Scenes();
    std::vector<std::string> journal;
    scenes.Register("Menu", [&](Scene&) {
        GameObject::Create("menu-root")->AddComponent<LoadsGameAtOnce>()->journal = &journal;
    });
    scenes.Register("Game", [&](Scene&) {
        GameObject::Create("game-root")->AddComponent<Journal>()->journal = &journal;
    });

    // Before the first frame: built now, started with the first frame.
    auto op = scenes.LoadScene("Menu");
    scenes.FinishPendingLoad();
    EXPECT_TRUE(op->Succeeded());
    ASSERT_NE(GameObject::Find("menu-root"), nullptr);
    EXPECT_TRUE(journal.empty());

    // In the first frame the menu's Start builds the game scene there and then, and the menu goes; the
    // game's objects start in the next frame.
    Frames(1);
    EXPECT_EQ(journal, std::vector<std::string>{"built"});
    EXPECT_EQ(GameObject::Find("menu-root"), nullptr);
    EXPECT_EQ(scenes.ActiveScene()->Name(), "Game");
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"built", "start"}));
}

TEST_F(SceneTest, ALoadAskedForWhileASceneIsBuiltWaitsForTheEndOfTheFrame) {
    auto& scenes = engine->Scenes();
    scenes.Register("First", [&](Scene&) {
        scenes.LoadScene("Second");
        scenes.FinishPendingLoad();
    });
    scenes.Register("Second", [](Scene&) {});
    scenes.LoadScene("First");
    scenes.FinishPendingLoad();
    EXPECT_EQ(scenes.ActiveScene()->Name(), "First");
    EXPECT_TRUE(scenes.IsLoadPending());
    Frames(1);
    EXPECT_EQ(scenes.ActiveScene()->Name(), "Second");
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

// Holes left by freed objects are closed when the list is read or a batch is made; the objects after the
// first hole take new places, and a later free must still find each of them there.
TEST_F(SceneTest, ObjectsFreedAroundHolesLeaveTheListInCreationOrder) {
    struct Plain : Component {};
    Scene& scene = *engine->Scenes().ActiveScene();
    const size_t before = scene.Objects().size();
    std::vector<GameObject*> made;
    for (const char* name : {"a", "b", "c", "d", "e", "f"}) made.push_back(GameObject::Create(name));
    auto names = [&] {
        std::string out;
        const auto& objects = scene.Objects();
        for (size_t i = before; i < objects.size(); ++i) out += objects[i]->Name();
        return out;
    };
    Object::Destroy(made[3]);
    Object::Destroy(made[1]);
    Frames(1);
    EXPECT_EQ(names(), "acef");
    Object::Destroy(made[4]);
    Frames(1);
    auto* parent = GameObject::Create("g");
    Object::Destroy(made[0]);
    Frames(1);
    // A batch closes the holes before it grows the list.
    GameObject::CreateMany<Plain>(
        parent->GetTransform(), 2, [](size_t i) { return "h" + std::to_string(i); },
        [](size_t) { return Vector3::Zero(); });
    EXPECT_EQ(names(), "cfgh0h1");
    Object::Destroy(made[5]);
    Object::Destroy(parent);
    Frames(1);
    EXPECT_EQ(names(), "c");
}

// A parent that only translates adds its offset; the result must keep the bits of the full composition
// (turn, scale, add) for every point, negative zeros and infinities included.
TEST_F(SceneTest, APlainTranslationComposesPointsToTheSameBitsAsTheFullComposition) {
    const float inf = std::numeric_limits<float>::infinity();
    const Vector3 points[] = {
        {0.5f, 1.5f, 0}, {-0.0f, -0.0f, -0.0f}, {-2.25f, 0.1f, 7}, {inf, 1, 0}, {1, -inf, -0.0f}};
    const Vector3 offsets[] = {{0, 0, 0}, {-0.0f, -0.0f, -0.0f}, {10.5f, -3, 0.25f}};
    auto full = [](const Transform& t, Vector3 p) {
        return t.LocalPosition() + t.LocalRotation() * Vector3::Scale(t.LocalScale(), p);
    };
    auto bits = [](Vector3 v) {
        return std::to_string(std::bit_cast<uint32_t>(v.x)) + "," +
               std::to_string(std::bit_cast<uint32_t>(v.y)) + "," +
               std::to_string(std::bit_cast<uint32_t>(v.z));
    };
    auto* root = GameObject::Create("root");
    auto* child = GameObject::Create("child", &root->GetTransform());
    for (const Vector3& offset : offsets)
        for (const Vector3& point : points) {
            root->GetTransform().SetLocalPosition(offset);
            child->GetTransform().SetLocalPosition({0.5f, -0.0f, 0});
            const Vector3 expected = full(root->GetTransform(), full(child->GetTransform(), point));
            EXPECT_EQ(bits(child->GetTransform().TransformPoint(point)), bits(expected))
                << "point " << bits(point) << " offset " << bits(offset);
        }
}
