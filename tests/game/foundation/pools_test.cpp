// Pools of template instances, typed template references, placeholder factories and modifiable floats.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/asset_catalogue.h"
#include "engine/core/game_object.h"
#include "engine/di/i_poolable.h"
#include "game/foundation/complex_mono_pool.h"
#include "game/foundation/component_reference.h"
#include "game/foundation/float_property.h"
#include "game/foundation/mono_poolable_pool.h"
#include "game/foundation/placeholder_factory.h"
#include "support/engine_fixture.h"

using namespace engine;
using namespace game::foundation;

namespace {

// Lists the pool's hooks in call order, so a missing, doubled or misplaced call changes the list.
// The label is filled in by the factory below.
class Item final : public Component, public di::IPoolable {
public:
    std::vector<std::string> calls;
    int label = 0;
    void OnSpawned() override { calls.push_back("spawned"); }
    void OnDespawned() override { calls.push_back("despawned"); }
};

TemplatePtr ItemTemplate(std::string address, Vector3 position = {}) {
    auto t = std::make_shared<assets::ObjectTemplate>();
    t->address = std::move(address);
    // Captures the position by value because the template keeps this function long after the
    // helper has returned.
    t->build = [position](Transform* parent) {
        GameObject* go = GameObject::Create("Item", parent);
        go->GetTransform().SetLocalPosition(position);
        go->AddComponent<Item>();
        return go;
    };
    return t;
}

class PoolsTest : public testsupport::EngineTest {
protected:
    // The base fixture is constructed before this member, so the engine is up when the root is
    // created.
    GameObject* root = GameObject::Create("POOLS_ROOT");
};

TEST_F(PoolsTest, APoolCreatesWhenEmptyAndHandsBackTheOldestIdleItem) {
    MonoPoolablePool<Item> pool(root->GetTransform(), ItemTemplate("LevelObjects/Fx/Spark.tpl", {5, 0, 0}));
    Transform* container = pool.Container();
    ASSERT_NE(container, nullptr);
    // The container is named after the address without its folders and extension:
    // LevelObjects/Fx/Spark.tpl gives Spark.
    EXPECT_EQ(container->GetGameObject().Name(), "P: Spark");
    EXPECT_EQ(container->Parent(), &root->GetTransform());

    Item& first = pool.Spawn();
    Item& second = pool.Spawn();
    EXPECT_NE(&first, &second) << "an empty pool grows";
    EXPECT_EQ(first.GetTransform().Parent(), container);
    EXPECT_EQ(first.GetTransform().Position(), Vector3(5, 0, 0)) << "the template's world pose is kept";
    EXPECT_EQ(first.calls, (std::vector<std::string>{"spawned"}));

    GameObject* elsewhere = GameObject::Create("elsewhere");
    elsewhere->GetTransform().SetPosition({9, 9, 0});
    // Moves the item away with its world position kept, so that the despawn has something to undo.
    second.GetTransform().SetParent(&elsewhere->GetTransform(), true);
    // Returns the second item first. The order of the spawns below then tells a queue, which gives
    // second, from a stack, which would give first.
    pool.Despawn(second);
    pool.Despawn(first);
    EXPECT_FALSE(second.GetGameObject().ActiveSelf());
    EXPECT_EQ(second.GetTransform().Parent(), container) << "a despawned item comes back under the container";
    // A returned item sits at the container's origin, not at the template's (5, 0, 0).
    EXPECT_EQ(second.GetTransform().LocalPosition(), Vector3::Zero());
    EXPECT_EQ(second.calls, (std::vector<std::string>{"spawned", "despawned"}));

    EXPECT_EQ(&pool.Spawn(), &second) << "first in, first out";
    EXPECT_EQ(&pool.Spawn(), &first);
    EXPECT_TRUE(first.GetGameObject().ActiveSelf());
    EXPECT_EQ(first.calls, (std::vector<std::string>{"spawned", "despawned", "spawned"}));
    // Both items are out again, so no new one was made and none is waiting.
    EXPECT_EQ(pool.IdleCount(), 0u);
}

TEST_F(PoolsTest, PrewarmedItemsWaitInactiveAndDestroyedOnesAreSkipped) {
    MonoPoolablePool<Item> pool(root->GetTransform(), ItemTemplate("Spark.tpl"), false);
    EXPECT_EQ(pool.Container(), &root->GetTransform())
        << "without a container of its own items wait under the root";
    pool.Prewarm(2);
    // Guards the GetChild calls below; the children are listed in the order they were created.
    ASSERT_EQ(root->GetTransform().ChildCount(), 2);
    Item* a = root->GetTransform().GetChild(0)->GetGameObject().GetComponent<Item>();
    Item* b = root->GetTransform().GetChild(1)->GetGameObject().GetComponent<Item>();
    EXPECT_FALSE(a->GetGameObject().ActiveSelf());
    EXPECT_TRUE(a->calls.empty()) << "prewarming spawns nothing";
    // Destroys an item while it waits in the pool. After the frame its entry refers to nothing,
    // and Spawn has to pass over it to reach b.
    Object::Destroy(a->GetGameObject());
    Frames(1);
    EXPECT_EQ(&pool.Spawn(), b);
    // The queue is empty now, so the pool builds a new item.
    Item& grown = pool.Spawn();
    EXPECT_NE(&grown, b);
}

// The callback that supplies the template runs at the first spawn of a key. Three spawns over two
// keys therefore leave two entries in the list.
TEST_F(PoolsTest, AKeyedPoolMakesOnePoolPerKeyAndRefusesUnknownKeys) {
    // Declared before the pools, whose callback holds it by reference.
    std::vector<std::string> asked;
    ComplexMonoPool<std::string, Item> pools(root->GetTransform(), [&](const std::string& key) {
        asked.push_back(key);
        return ItemTemplate(key + ".tpl");
    });
    Item& spark = pools.Spawn("Spark");
    Item& smoke = pools.Spawn("Smoke");
    pools.Despawn("Spark", spark);
    EXPECT_EQ(&pools.Spawn("Spark"), &spark);
    EXPECT_EQ(asked, (std::vector<std::string>{"Spark", "Smoke"}));
    // The pools per key have no containers of their own; their items lie directly under the root.
    EXPECT_EQ(spark.GetTransform().Parent(), &root->GetTransform());
    try {
        // The key decides, not the item: smoke is a live item of another pool and is still
        // refused.
        pools.Despawn("Dust", smoke);
        FAIL() << "a key that never spawned must be refused";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "This item didn't have been spawn from pool");
    }
}

TEST_F(PoolsTest, ATemplateWithoutTheComponentIsAnErrorNamingIt) {
    auto bare = std::make_shared<assets::ObjectTemplate>();
    bare->address = "LevelObjects/Bare.tpl";
    bare->build = [](Transform* parent) { return GameObject::Create("Bare", parent); };
    // Building the pool stays outside the try block because the missing component shows up when an
    // item is made, not here.
    MonoPoolablePool<Item> pool(root->GetTransform(), bare);
    try {
        pool.Spawn();
        FAIL() << "the template lacks the item component";
    } catch (const std::runtime_error& e) {
        // Looks for the address within the message and leaves the rest of the wording free.
        EXPECT_NE(std::string(e.what()).find("LevelObjects/Bare.tpl"), std::string::npos);
    }
}

// Places what it makes from its parameters and labels it.
class LabelledFactory final : public PlaceholderFactory<Item, int, float> {
public:
    using PlaceholderFactory::PlaceholderFactory;

protected:
    // Runs before the instance exists and turns the Create parameters into its pose: Create(7,
    // 3.0f) gives (3, 1, 0) and a quarter turn about z.
    InstantiateArgs CreateInstantiateArgs(int /*label*/, float x) override {
        return InstantiateArgs::Create({x, 1, 0}, Quaternion::Euler({0, 0, 90}));
    }
    // Runs on the finished instance, for the parameters that are not part of the pose.
    void InitializeInstance(Item& instance, int label, float /*x*/) override { instance.label = label; }
};

TEST_F(PoolsTest, APlaceholderFactoryPlacesAndSetsUpWhatItCreates) {
    LabelledFactory factory(ItemTemplate("Item.tpl"));
    Item& made = factory.Create(7, 3.0f);
    EXPECT_EQ(made.label, 7);
    EXPECT_EQ(made.GetTransform().Position(), Vector3(3, 1, 0));
    EXPECT_NEAR(made.GetTransform().EulerAngles().z, 90.0f, 1e-3f);

    // The template puts its object at (2, 2, 0), but the factory's default pose replaces that with
    // the origin.
    PlaceholderFactory<Item, int> plain(ItemTemplate("Item.tpl", {2, 2, 0}));
    Item& defaults = plain.Create(1);
    EXPECT_EQ(defaults.GetTransform().Position(), Vector3::Zero()) << "default arguments: the origin";
    // Skips both hooks' parameters and takes the pose and parent directly. The root is at the
    // origin, so world and local positions agree.
    Item& underRoot = plain.CreateInstance({1, 0, 0}, Quaternion::Identity(), &root->GetTransform());
    EXPECT_EQ(underRoot.GetTransform().Parent(), &root->GetTransform());
    EXPECT_EQ(underRoot.GetTransform().Position(), Vector3(1, 0, 0));
}

TEST_F(PoolsTest, AComponentReferenceInstantiatesByAddressAndYieldsTheComponent) {
    auto& catalogue = engine->Service<assets::AssetCatalogue>();
    catalogue.RegisterTemplate("LevelObjects/Fx/Item.tpl", [](Transform* parent) {
        GameObject* go = GameObject::Create("Item", parent);
        go->GetTransform().SetLocalPosition({1, 1, 0});
        go->AddComponent<Item>();
        return go;
    });
    catalogue.RegisterTemplate("LevelObjects/Fx/Bare.tpl",
                               [](Transform* parent) { return GameObject::Create("Bare", parent); });
    // Shifts the root so that local and world placement give different results below.
    root->GetTransform().SetPosition({10, 0, 0});

    ComponentReference<Item> ref("LevelObjects/Fx/Item.tpl");
    auto placed = ref.InstantiateAsync({4, 5, 0}, Quaternion::Euler({0, 0, 90}), &root->GetTransform());
    // Without the flag the template's (1, 1, 0) is read relative to the root, giving (11, 1, 0).
    // With true, in the next line, it is kept as the world position.
    auto local = ref.InstantiateAsync(&root->GetTransform());
    auto world = ref.InstantiateAsync(&root->GetTransform(), true);
    auto bare = ComponentReference<Item>("LevelObjects/Fx/Bare.tpl").InstantiateAsync();
    auto loaded = ref.LoadAssetAsync();
    // No frame has run, so these operations finish within the call. The assertion guards the use
    // of the result.
    ASSERT_TRUE(placed.Succeeded());
    Item* item = placed.Result().Get();
    ASSERT_NE(item, nullptr);
    // A given position is a world position even under a parent; read as local it would come out at
    // (14, 5, 0).
    EXPECT_EQ(item->GetTransform().Position(), Vector3(4, 5, 0));
    EXPECT_NEAR(item->GetTransform().EulerAngles().z, 90.0f, 1e-3f);
    EXPECT_EQ(item->GetTransform().Parent(), &root->GetTransform());
    EXPECT_EQ(local.Result()->GetTransform().Position(), Vector3(11, 1, 0));
    EXPECT_EQ(world.Result()->GetTransform().Position(), Vector3(1, 1, 0));
    EXPECT_TRUE(ref.ValidateAsset(item->GetGameObject()));
    // The root lacks the component, and an address alone is refused as well, even though it names
    // a fitting template.
    EXPECT_FALSE(ref.ValidateAsset(*root));
    EXPECT_FALSE(ref.ValidateAsset(std::string("LevelObjects/Fx/Item.tpl")));
    EXPECT_FALSE(bare.Succeeded());
    EXPECT_NE(bare.Error().find("LevelObjects/Fx/Bare.tpl"), std::string::npos);
    ASSERT_TRUE(loaded.Succeeded());
    EXPECT_EQ(loaded.Result()->address, "LevelObjects/Fx/Item.tpl");

    // Releasing destroys the instance, which is gone after the next frame. The handle then yields
    // null, while the plain item pointer must not be used any more.
    ref.ReleaseInstance(placed);
    Frames(1);
    EXPECT_EQ(placed.Result().Get(), nullptr);
    EXPECT_EQ(GameObject::Find("Bare"), nullptr) << "an instance without the component is not left behind";
}

TEST(FloatPropertyTest, ModifiersApplyByTypeWhateverTheOrderTheyCameIn) {
    // The same three modifiers in different orders. Applied as they arrive, the first row would
    // give (10 × 1.5 + 2) × 0.9 = 15.3 instead of 16.2.
    const std::vector<std::vector<FloatModifier>> orders = {
        {FloatModifier::AddPart(0.5f), FloatModifier::Add(2), FloatModifier::SubstractPart(0.1f)},
        {FloatModifier::SubstractPart(0.1f), FloatModifier::AddPart(0.5f), FloatModifier::Add(2)},
        {FloatModifier::Add(2), FloatModifier::SubstractPart(0.1f), FloatModifier::AddPart(0.5f)},
    };
    for (const auto& order : orders) {
        FloatProperty property(10);
        for (const auto& m : order) property.Modify(m);
        EXPECT_NEAR(property.Total().Value(), 16.2f, 1e-5f);  // (10 + 2) × 1.5 × 0.9
        // The list itself is kept sorted by type, so the unit modifier comes first in each of the
        // orders.
        EXPECT_EQ(property.Modifiers().front().Type, FloatModifier::ModType::Add_Unit);
    }
    FloatProperty units(10);
    units.Modify(FloatModifier::Substract(3));
    units.Modify(FloatModifier::Add(1));
    // Units are summed with their signs: 10 - 3 + 1 = 8.
    EXPECT_FLOAT_EQ(units.Total().Value(), 8.0f);
    // The comparison goes by type, not by amount: adding 9 units still comes before adding a share
    // of 0.
    EXPECT_LT(
        OperationBaseModifierComparer::Instance.Compare(FloatModifier::Add(9), FloatModifier::AddPart(0)), 0);
}

TEST(FloatPropertyTest, DisposingAModifierRestoresThePreviousTotalAndResetDropsAll) {
    FloatProperty property(10);
    std::vector<float> seen;
    property.Total().Subscribe([&](const float& v) { seen.push_back(v); });
    // Dropping the returned handle does not remove the modifier; the 30 below needs it: (10 + 5) ×
    // (1 + 1).
    property.Modify(FloatModifier::Add(5));
    auto handle = property.Modify(FloatModifier::AddPart(1));
    EXPECT_FLOAT_EQ(property.Total().Value(), 30.0f);
    handle->Dispose();
    EXPECT_FLOAT_EQ(property.Total().Value(), 15.0f);
    property.SetBaseValue(20);
    EXPECT_FLOAT_EQ(property.Total().Value(), 15.0f) << "setting the base does not recalculate";
    // Clears the modifiers and recalculates, which is when the new base of 20 takes effect.
    property.Reset();
    EXPECT_FLOAT_EQ(property.Total().Value(), 20.0f);
    EXPECT_TRUE(property.Modifiers().empty());
    // The first 10 is delivered on subscribing. SetBaseValue leaves no entry, as the total did not
    // change then.
    EXPECT_EQ(seen, (std::vector<float>{10, 15, 30, 15, 20}));

    auto late = std::make_unique<FloatProperty>(1.0f);
    auto outliving = late->Modify(FloatModifier::Add(1));
    // Destroys the property while a modifier handle is still held, so the handle can't rely on it
    // being there.
    late.reset();
    outliving->Dispose();  // the property is gone: nothing happens
}

}  // namespace
