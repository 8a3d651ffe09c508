// Injection: bindings by type and id, eager singles, parents, run-time injection, scene contexts.
#include "engine/di/container.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/di/project_context.h"
#include "engine/di/scene_context.h"
#include "support/engine_fixture.h"

using namespace engine;
using namespace engine::di;

namespace {

// Constructors and Dispose methods below append here, so the order of entries is the order of
// creation and disposal. It is one vector for the whole file and outlives a single test, which is
// why the fixture empties it.
std::vector<std::string> journal;

struct IResources {
    virtual ~IResources() = default;
    virtual int Coins() const = 0;
};
struct LevelProgress {
    LevelProgress() { journal.push_back("LevelProgress"); }
    void Dispose() { journal.push_back("dispose LevelProgress"); }
};
struct ResourcesController : IResources {
    ResourcesController() { journal.push_back("ResourcesController"); }
    int Coins() const override { return 12; }
    void Dispose() { journal.push_back("dispose ResourcesController"); }
};
// The journal line is written in the constructor, before Inject asks for _progress. A
// LevelProgress made on demand for this object therefore comes after it in the journal.
struct ReviveController {
    std::shared_ptr<LevelProgress> _progress;
    ReviveController() { journal.push_back("ReviveController"); }
    void Inject(Injector& in) { in(_progress); }
};
struct Lazy {
    Lazy() { journal.push_back("Lazy"); }
};
struct Chicken;
struct Egg {
    std::shared_ptr<Chicken> _c;
    void Inject(Injector& in);
};
struct Chicken {
    std::shared_ptr<Egg> _e;
    void Inject(Injector& in) { in(_e); }
};
// Defined after Chicken so that the type is complete when in(_c) is compiled. Egg and Chicken ask
// for each other, which gives the container a cycle to detect.
void Egg::Inject(Injector& in) {
    in(_c);
}

struct CameraController : Component {};

// A component created at run time that asks for its collaborators.
struct Pickup : Component, IInjectable {
    std::shared_ptr<IResources> _resources;
    Ref<Transform> _gameSpace;
    Ref<CameraController> _camera;
    std::shared_ptr<Lazy> _optional;
    // Captured in Start rather than checked later, so the test can tell that injection came before
    // Start and not merely at some time.
    bool startedInjected = false;
    void Inject(Injector& in) override {
        in(_resources);
        in.Id("GAME_SPACE", _gameSpace);
        in(_camera);
        // GameInstaller binds no Lazy, so in the scene test this request leaves the pointer null
        // instead of failing the injection.
        in.Optional(_optional);
    }
    void Start() override { startedInjected = _resources != nullptr; }
};

// Both pointers are dereferenced in InstallBindings, so they must be set before the scene context
// runs the installer. The order of the two NonLazy bindings matters too: the scene test expects
// LevelProgress to be made before ResourcesController and disposed after it.
struct GameInstaller : MonoInstaller {
    Ref<CameraController> camera;
    Transform* gameSpace = nullptr;
    void InstallBindings(Container& c) override {
        c.Bind<CameraController>().FromInstance(*camera);
        c.Bind<Transform>().WithId("GAME_SPACE").FromInstance(*gameSpace);
        c.Bind<LevelProgress>().AsSingle().NonLazy();
        c.Bind<ResourcesController, IResources>().AsSingle().NonLazy();
    }
};

class DiTest : public testsupport::EngineTest {
protected:
    DiTest() { journal.clear(); }
};

}  // namespace

// Two Transform bindings differ only by id, and neither answers a request without one: TryResolve
// with no id returns null although two Transforms are bound.
TEST_F(DiTest, BindingsByIdAreDistinctAndMissingOnesNameTypeAndId) {
    auto* space = GameObject::Create("GameSpace");
    auto* pools = GameObject::Create("Pools");
    Container c;
    c.Bind<Transform>().WithId("GAME_SPACE").FromInstance(space->GetTransform());
    c.Bind<Transform>().WithId("POOLS_ROOT").FromInstance(pools->GetTransform());
    EXPECT_EQ(&c.ResolveId<Transform>("GAME_SPACE"), &space->GetTransform());
    EXPECT_EQ(&c.ResolveId<Transform>("POOLS_ROOT"), &pools->GetTransform());
    EXPECT_EQ(c.TryResolve<Transform>(), nullptr);

    struct Case {
        std::function<void()> call;
        std::string error;
    };
    // The messages are compared in full, so the qualified type name, the quoted id and the wording
    // are all part of what is tested. ResolveShared fails even though the id is bound, because a
    // scene object cannot be handed out as a shared_ptr.
    const Case cases[] = {
        {[&] { c.ResolveId<Transform>("SECRET_BOOSTER_TR"); },
         "no binding for engine::Transform with id \"SECRET_BOOSTER_TR\""},
        {[&] { c.Resolve<LevelProgress>(); }, "no binding for (anonymous namespace)::LevelProgress"},
        {[&] { c.ResolveShared<Transform>("GAME_SPACE"); },
         "engine::Transform is a scene object: inject it into a Ref<>"},
    };
    for (const Case& k : cases) {
        try {
            k.call();
            ADD_FAILURE() << "no error: " << k.error;
        } catch (const DiError& e) {
            EXPECT_EQ(std::string(e.what()), k.error);
        }
    }

    // A bound scene object that is gone reads as absent.
    Ref<Transform> ref = c.ResolveRef<Transform>("POOLS_ROOT");
    Object::Destroy(pools);
    // Destroy takes effect at the end of a frame, so one frame has to pass before the reference is
    // expected to be dead.
    Frames(1);
    EXPECT_FALSE(ref.IsAlive());
    // The binding is still registered, but its object is gone. The Try form reports that as null,
    // the plain form as a DiError, just as for an id that was never bound.
    EXPECT_EQ(c.TryResolveId<Transform>("POOLS_ROOT"), nullptr);
    EXPECT_THROW(c.ResolveId<Transform>("POOLS_ROOT"), DiError);
}

TEST_F(DiTest, EagerSinglesAreMadeInBindingOrderAndShareOneInstanceAcrossContracts) {
    Container c;
    // Bound as a single but not NonLazy: its name must stay out of the journal when ResolveNonLazy
    // runs.
    c.Bind<Lazy>().AsSingle();
    c.Bind<ReviveController>().AsSingle().NonLazy();
    c.Bind<LevelProgress>().AsSingle().NonLazy();
    c.Bind<ResourcesController, IResources>().AsSingle().NonLazy();
    // Binding alone constructs nothing, not even the NonLazy types.
    EXPECT_TRUE(journal.empty());
    c.ResolveNonLazy();
    // ReviveController needs LevelProgress, which is therefore made while it is injected.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"ReviveController", "LevelProgress", "ResourcesController"}));
    EXPECT_EQ(c.Resolve<ReviveController>()._progress.get(), &c.Resolve<LevelProgress>());
    // The upcast puts both sides on the IResources pointer, so equality means that both contracts
    // lead to one object.
    EXPECT_EQ(static_cast<IResources*>(&c.Resolve<ResourcesController>()), &c.Resolve<IResources>());
    // A second call finds the singles already made; the journal stays at three entries.
    c.ResolveNonLazy();
    EXPECT_EQ(journal.size(), 3u);

    // Resolving Chicken injects an Egg, whose Inject asks for Chicken while that request is still
    // open. The container has to report this as a DiError instead of recursing without end.
    c.Bind<Egg>().AsTransient();
    c.Bind<Chicken>();
    try {
        c.Resolve<Chicken>();
        FAIL();
    } catch (const DiError& e) {
        EXPECT_NE(std::string(e.what()).find("circular dependency"), std::string::npos) << e.what();
    }

    c.Dispose();
    // The first three entries are the constructions, so the comparison starts after them. Disposal
    // runs in reverse order of creation; ReviveController has no Dispose and leaves no line.
    EXPECT_EQ(std::vector<std::string>(journal.begin() + 3, journal.end()),
              (std::vector<std::string>{"dispose ResourcesController", "dispose LevelProgress"}));
    EXPECT_THROW(c.Resolve<LevelProgress>(), DiError);
}

TEST_F(DiTest, ChildFallsBackToItsParentAndMayOverride) {
    Container project;
    project.Bind<LevelProgress>();
    project.Bind<ResourcesController, IResources>();
    // Declared after its parent, so it is destroyed first and never outlives the container it
    // points to.
    Container scene(&project);
    scene.BindInstance(std::make_shared<LevelProgress>());
    // The scene gets a ResourcesController of its own for this contract. The concrete type is not
    // bound in the scene, so asking for ResourcesController directly still falls back to the
    // project's instance.
    scene.Bind<IResources>().To<ResourcesController>();

    EXPECT_EQ(&scene.Resolve<ResourcesController>(), &project.Resolve<ResourcesController>());
    EXPECT_NE(&scene.Resolve<LevelProgress>(), &project.Resolve<LevelProgress>());
    // The container's own binding comes first and the parent's second. An override hides the
    // parent's binding from Resolve, but not from ResolveAll.
    auto all = scene.ResolveAll<IResources>();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1], &project.Resolve<IResources>());
    EXPECT_NE(all[0], all[1]);
    EXPECT_EQ(project.TryResolve<ReviveController>(), nullptr);
    // ReviveController is bound nowhere, as the null above shows for the project. Instantiate
    // builds it anyway and fills it from the scene, so it receives the scene's LevelProgress
    // rather than the project's.
    auto revive = scene.Instantiate<ReviveController>();
    EXPECT_EQ(revive->_progress.get(), &scene.Resolve<LevelProgress>());
}

TEST_F(DiTest, SceneContextInjectsTheSceneAndObjectsCreatedLater) {
    engine->Scenes().Register("Game", [](Scene&) {
        auto* root = GameObject::Create("Installers");
        auto* installer = root->AddComponent<GameInstaller>();
        installer->camera = GameObject::Create("Camera")->AddComponent<CameraController>();
        installer->gameSpace = &GameObject::Create("GameSpace")->GetTransform();
        auto* ctx = root->AddComponent<SceneContext>();
        ctx->AddInstaller(*installer);
        // Created after the context and never injected by hand, yet its fields must be filled by
        // the time Start runs.
        GameObject::Create("Pickup")->AddComponent<Pickup>();
    });
    engine->Scenes().Register("MainMenu", [](Scene&) {});
    engine->Scenes().LoadScene("Game");
    Frames(1);  // the load happens at the end of this frame
    Frames(1);

    auto* placed = FindObjectOfType<Pickup>();
    ASSERT_NE(placed, nullptr);
    EXPECT_TRUE(placed->startedInjected);
    EXPECT_EQ(placed->_resources->Coins(), 12);
    EXPECT_EQ(placed->_gameSpace.Get(), &GameObject::Find("GameSpace")->GetTransform());
    EXPECT_EQ(placed->_camera.Get(), FindObjectOfType<CameraController>());
    EXPECT_EQ(placed->_optional, nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"LevelProgress", "ResourcesController"}));

    // Made at run time, injected through the scene's context.
    auto* later = GameObject::Create("Later", placed->_gameSpace.Get());
    auto* pickup = later->AddComponent<Pickup>();
    SceneContext* ctx = SceneContext::For(*later);
    ASSERT_NE(ctx, nullptr);
    ctx->GetContainer().InjectGameObject(*later);
    EXPECT_EQ(pickup->_resources, placed->_resources);

    // The project container is the parent.
    engine->Service<ProjectContext>().GetContainer().Bind<Lazy>();
    EXPECT_NE(ctx->GetContainer().TryResolve<Lazy>(), nullptr);

    engine->Scenes().LoadScene("MainMenu");
    Frames(1);
    // Only the last two entries are compared, because resolving Lazy above added a line of its
    // own. Leaving the scene disposes its container's singles, newest first.
    EXPECT_EQ(std::vector<std::string>(journal.end() - 2, journal.end()),
              (std::vector<std::string>{"dispose ResourcesController", "dispose LevelProgress"}));
    EXPECT_EQ(SceneContext::For(*GameObject::Create("InMenu")), nullptr);
}
