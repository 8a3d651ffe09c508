// Component lifecycle, destruction and weak handles.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// Follows components through waking, enabling, starting, frame callbacks, disabling and
// destruction, mostly by comparing a journal of callbacks with the exact expected order. Recorders
// write through this global pointer, which the fixture points at its own vector for the length of
// a test, so they need no reference to the fixture. Destroy marks an object and its children at
// once but frees them at the end of the frame that runs next, so tests call Frames before they
// expect a handle to be empty. Batch creation is held to the same journal as creation one by one.
std::vector<std::string>* g_journal = nullptr;

class Recorder : public Component {
public:
    explicit Recorder(std::string tag) : _tag(std::move(tag)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* what) {
        if (g_journal) g_journal->push_back(_tag + "." + what);
    }
    std::string _tag;
};

class Thrower : public Component {
public:
    void Update() override { throw std::runtime_error("boom in update"); }
};

struct ICounter {
    virtual ~ICounter() = default;
    virtual int Count() const = 0;
};
class Counter : public Component, public ICounter {
public:
    void Update() override { ++updates; }
    int Count() const override { return updates; }
    int updates = 0;
};

// Frame callbacks reached through a base, or overridden privately, are still called.
class Counting : public Component {
public:
    int late = 0;
    void LateUpdate() override { ++late; }
};
// Does not override LateUpdate itself: the search for overridden callbacks must also find one
// inherited from a class between it and Component.
class DerivedCounting final : public Counting {};
class PrivateCounting final : public Component {
public:
    int fixed = 0;

private:
    // Being private, this override cannot be named from outside the class, yet it must still be
    // detected and called through the base.
    void FixedUpdate() override { ++fixed; }
};

// Journals under its object's name, for objects made in a batch.
class NamedRecorder : public Component {
public:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }

private:
    void Note(const char* what) {
        // The name is read when the callback runs, so the journal is right only if an object is
        // named before its components wake.
        if (g_journal) g_journal->push_back(GetGameObject().Name() + "." + what);
    }
};

class LifecycleTest : public testsupport::EngineTest {
protected:
    LifecycleTest() { g_journal = &journal; }
    // Runs before the journal member and the base fixture are destroyed, so a callback made during
    // the base's teardown finds null and does not write into a dead vector.
    ~LifecycleTest() override { g_journal = nullptr; }
    std::vector<std::string> journal;
};

TEST_F(LifecycleTest, AwakeAndEnableAtCreationStartBeforeFirstUpdate) {
    auto* go = GameObject::Create("a");
    go->AddComponent<Recorder>("a");
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    journal.clear();
    Frames(1, 0.01f);  // no fixed step at this delta
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectDefersAwakeUntilActivated) {
    auto* go = GameObject::Create("a");
    // Switched off before the component is added, so AddComponent runs no callback;
    // SetActive(true) then runs Awake and OnEnable at once, without waiting for a frame.
    go->SetActive(false);
    go->AddComponent<Recorder>("a");
    EXPECT_TRUE(journal.empty());
    go->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyHappensAtEndOfFrameChildrenFirst) {
    auto* parent = GameObject::Create("p");
    auto* child = GameObject::Create("c", &parent->GetTransform());
    parent->AddComponent<Recorder>("p");
    child->AddComponent<Recorder>("c");
    Frames(1, 0.01f);
    journal.clear();

    Ref<GameObject> childRef(child);
    // The mark reaches the child at once, so its handle is alive but no longer usable, while the
    // callbacks wait for the end of the frame.
    Object::Destroy(parent);
    EXPECT_TRUE(childRef.IsAlive());
    EXPECT_FALSE(childRef.IsUsable());
    EXPECT_TRUE(journal.empty());
    Frames(1, 0.01f);  // completes a fixed step with the earlier 0.01 s
    // The frame still runs them (destruction is at its end); then disable parent-first, destroy child-first.
    std::vector<std::string> expected{"p.FixedUpdate", "c.FixedUpdate", "p.Update",    "c.Update",
                                      "p.LateUpdate",  "c.LateUpdate",  "p.OnDisable", "c.OnDisable",
                                      "c.OnDestroy",   "p.OnDestroy"};
    EXPECT_EQ(journal, expected);
    EXPECT_FALSE(childRef.IsAlive());
    EXPECT_EQ(childRef.Get(), nullptr);
}

TEST_F(LifecycleTest, RefToInterfaceReadsAbsentAfterDestroy) {
    auto* go = GameObject::Create("a");
    auto* counter = go->AddComponent<Counter>();
    // ICounter is the second base and unrelated to Component, so the handle must follow the
    // component's lifetime from a pointer that need not equal the component's address.
    Ref<ICounter> ref(static_cast<ICounter*>(counter));
    ASSERT_TRUE(ref);
    EXPECT_EQ(go->GetComponent<ICounter>(), counter);
    Object::Destroy(counter);
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(go->GetComponent<ICounter>(), nullptr);
}

TEST_F(LifecycleTest, ExceptionInOneUpdateDoesNotStopTheOthers) {
    ExpectLoggedException("boom in update");
    GameObject::Create("t")->AddComponent<Thrower>();
    // Created after the thrower, so its update comes later in the pass and counts only if the pass
    // goes on past the exception.
    auto* counter = GameObject::Create("c")->AddComponent<Counter>();
    Frames(3);
    EXPECT_EQ(counter->updates, 3);
    // One entry a frame: a component that throws is not switched off and is called again in the
    // next frame.
    EXPECT_EQ(Log().Count(LogType::Exception), 3);
    EXPECT_TRUE(Log().Contains(LogType::Exception, "boom in update"));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateFirstRunsNextFrame) {
    struct Spawner : Component {
        Counter* spawned = nullptr;
        void Update() override {
            if (!spawned) spawned = GameObject::Create("late")->AddComponent<Counter>();
        }
    };
    auto* spawner = GameObject::Create("s")->AddComponent<Spawner>();
    Frames(1);
    ASSERT_NE(spawner->spawned, nullptr);
    // The counter was made in the middle of the update pass, and that pass does not pick it up.
    EXPECT_EQ(spawner->spawned->updates, 0);
    Frames(1);
    EXPECT_EQ(spawner->spawned->updates, 1);
}

TEST_F(LifecycleTest, DisableAndReenableCallsHooksAndStartOnlyOnce) {
    auto* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>("a");
    Frames(1, 0.01f);
    journal.clear();
    r->SetEnabled(false);
    r->SetEnabled(true);
    Frames(1, 0.01f);
    // FixedUpdate appears because the two deltas of 0.01 s add up to one step of 0.02 s; Start is
    // absent because it ran in the first frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.OnDisable", "a.OnEnable", "a.FixedUpdate", "a.Update",
                                                 "a.LateUpdate"}));
}

TEST_F(LifecycleTest, OnlyOverriddenFrameCallbacksAreCalledAndOverridesAreFoundWhereverTheyAre) {
    auto* go = GameObject::Create("a");
    auto* derived = go->AddComponent<DerivedCounting>();
    auto* hidden = go->AddComponent<PrivateCounting>();
    go->AddComponent<Counter>();
    Frames(3, 0.02f);
    EXPECT_EQ(derived->late, 3);
    EXPECT_EQ(hidden->fixed, 3);
    // The mask must hold this single flag, so callbacks left at Component's own version are not
    // reported.
    EXPECT_EQ(derived->FrameCallbacks(), Component::kLateUpdate);
    EXPECT_EQ(hidden->FrameCallbacks(), Component::kFixedUpdate);
    // Destroying a component mid-list leaves the others running.
    Object::Destroy(derived);
    Frames(1, 0.02f);
    // Only the other two are read here, since derived has been freed at the end of this frame.
    EXPECT_EQ(hidden->fixed, 4);
    EXPECT_EQ(go->GetComponent<Counter>()->updates, 4);
}

TEST_F(LifecycleTest, InstanceIdsAreUnique) {
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b");
    EXPECT_NE(a->GetInstanceID(), b->GetInstanceID());
}

TEST_F(LifecycleTest, GetComponentInChildrenSkipsInactiveUnlessAsked) {
    auto* root = GameObject::Create("root");
    auto* child = GameObject::Create("child", &root->GetTransform());
    auto* c = child->AddComponent<Counter>();
    child->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Counter>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Counter>(true), c);
    // The upward search starts at the object itself and finds the counter even though that object
    // is inactive.
    EXPECT_EQ(child->GetComponentInParent<Counter>(), c);
}

TEST_F(LifecycleTest, FindObjectOfTypeSeesOnlyLiveObjects) {
    auto* go = GameObject::Create("a");
    auto* c = go->AddComponent<Counter>();
    EXPECT_EQ(FindObjectOfType<ICounter>(), c);
    Object::Destroy(go);
    // No frame has run, so the object still exists; the search already leaves it out because it is
    // marked.
    EXPECT_EQ(FindObjectOfType<Counter>(), nullptr);
}

// A batch gives what one-by-one creation gives: the same children in the same order, poses computed the
// same way, callbacks in creation order, and objects that go with their parent.
TEST_F(LifecycleTest, ObjectsMadeInABatchAreTheObjectsMadeOneByOne) {
    // The turn and the uneven scale make the world position depend on rounding, so a batch that
    // composed it in another order of operations could differ from the single objects in the last
    // bits.
    auto makeParent = [] {
        auto* p = GameObject::Create("p");
        p->GetTransform().SetLocalPosition({1.5f, -2, 0});
        p->GetTransform().SetLocalEulerAngles({0, 0, 30});
        p->GetTransform().SetLocalScale({2, 0.5f, 1});
        return p;
    };
    auto name = [](size_t i) { return "c" + std::to_string(i); };
    auto place = [](size_t i) { return Vector3(0.5f + static_cast<float>(i), 0.25f, 0); };
    GameObject* single = makeParent();
    for (size_t i = 0; i < 3; ++i) {
        auto* go = GameObject::Create(name(i), &single->GetTransform());
        go->GetTransform().SetLocalPosition(place(i));
        go->AddComponent<NamedRecorder>();
    }
    const std::vector<std::string> oneByOne = journal;
    journal.clear();
    GameObject* batch = makeParent();
    const std::vector<NamedRecorder*> made =
        GameObject::CreateMany<NamedRecorder>(batch->GetTransform(), 3, name, place);
    EXPECT_EQ(journal, oneByOne);
    EXPECT_EQ(journal, (std::vector<std::string>{"c0.Awake", "c0.OnEnable", "c1.Awake", "c1.OnEnable",
                                                 "c2.Awake", "c2.OnEnable"}));
    ASSERT_EQ(made.size(), 3u);
    ASSERT_EQ(batch->GetTransform().ChildCount(), 3);
    for (int i = 0; i < 3; ++i) {
        Transform& a = single->GetTransform().GetChild(i)->GetGameObject().GetTransform();
        Transform& b = batch->GetTransform().GetChild(i)->GetGameObject().GetTransform();
        EXPECT_EQ(&b.GetGameObject(), &made[static_cast<size_t>(i)]->GetGameObject());
        EXPECT_EQ(b.GetGameObject().Name(), a.GetGameObject().Name());
        EXPECT_EQ(b.GetGameObject().GetScene(), batch->GetScene());
        EXPECT_TRUE(b.GetGameObject().ActiveInHierarchy());
        EXPECT_EQ(b.LocalPosition(), a.LocalPosition());
        // Bit for bit: the world pose is composed as for any other object.
        EXPECT_EQ(b.Position().x, a.Position().x);
        EXPECT_EQ(b.Position().y, a.Position().y);
        EXPECT_EQ(b.Position().z, a.Position().z);
    }
    // Both groups hold a c2; Find returns the one created first.
    EXPECT_EQ(GameObject::Find("c2"), &single->GetTransform().GetChild(2)->GetGameObject());
    journal.clear();
    Frames(1, 0.01f);
    // The first three are the single objects and the last three the batch, since Start also
    // follows creation order.
    EXPECT_EQ(journal, (std::vector<std::string>{"c0.Start", "c1.Start", "c2.Start", "c0.Start", "c1.Start",
                                                 "c2.Start"}));
    // Moving the parent moves the batch, as it moves any child.
    batch->GetTransform().SetLocalPosition({0, 0, 0});
    single->GetTransform().SetLocalPosition({0, 0, 0});
    // The world positions were read above, so this also fails if a batch object keeps a cached
    // pose after its parent moves.
    EXPECT_EQ(made[1]->GetTransform().Position(), single->GetTransform().GetChild(1)->Position());
    Ref<NamedRecorder> kept(made[0]);
    Object::Destroy(batch);
    Frames(1, 0.01f);
    EXPECT_FALSE(kept);
}

TEST_F(LifecycleTest, ABatchUnderAnInactiveParentWakesWithIt) {
    auto* parent = GameObject::Create("p");
    // Under an inactive parent the batch runs no callbacks; on activation each object is woken and
    // enabled before the next one is woken.
    parent->SetActive(false);
    GameObject::CreateMany<NamedRecorder>(
        parent->GetTransform(), 2, [](size_t i) { return "c" + std::to_string(i); },
        [](size_t) { return Vector3::Zero(); });
    EXPECT_TRUE(journal.empty());
    parent->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"c0.Awake", "c0.OnEnable", "c1.Awake", "c1.OnEnable"}));
}

// An Awake that takes its object out of the active hierarchy, in whichever way, stops the same pass from
// enabling it or waking the components after it; one that changes another branch does not.
TEST_F(LifecycleTest, AnAwakeThatDeactivatesItsObjectStopsThePassThatWokeIt) {
    struct Acting : Recorder {
        std::function<void()> act;
        Acting() : Recorder("a") {}
        void Awake() override {
            Recorder::Awake();
            act();
        }
    };
    struct Case {
        const char* name;
        std::function<void(GameObject& self, GameObject& parent, GameObject& other)> act;
        std::vector<std::string> journal;
    };
    const std::vector<std::string> stopped{"a.Awake"};
    const std::vector<std::string> whole{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"};
    const Case cases[] = {
        {"itself", [](GameObject& self, GameObject&, GameObject&) { self.SetActive(false); }, stopped},
        {"its parent", [](GameObject&, GameObject& parent, GameObject&) { parent.SetActive(false); },
         stopped},
        {"moved under an inactive object",
         [](GameObject& self, GameObject&, GameObject& other) {
             // Nothing switches self off here; it leaves the active hierarchy only through its new
             // parent, which is inactive.
             self.GetTransform().SetParent(&other.GetTransform());
         },
         stopped},
        {"another branch", [](GameObject&, GameObject&, GameObject& other) { other.SetActive(true); }, whole},
    };
    for (const Case& c : cases) {
        journal.clear();
        auto* parent = GameObject::Create("parent");
        auto* other = GameObject::Create("other");
        other->SetActive(false);
        auto* self = GameObject::Create("self", &parent->GetTransform());
        // Inactive until act is assigned below: an Awake run by AddComponent would call an empty
        // std::function, which throws.
        self->SetActive(false);
        auto* first = self->AddComponent<Acting>();
        self->AddComponent<Recorder>("b");
        first->act = [&c, self, parent, other] { c.act(*self, *parent, *other); };
        self->SetActive(true);
        EXPECT_EQ(journal, c.journal) << c.name;
        Object::Destroy(parent);
        Object::Destroy(other);
        // Frees this round's objects, so the next case starts without them; in the moved case self
        // goes with other. What they journal on the way out is dropped by the clear at the top of
        // the loop.
        Frames(1);
    }
}

}  // namespace
