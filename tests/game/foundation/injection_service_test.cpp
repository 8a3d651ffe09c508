// The run-time injection bridge and asset-address joining.
#include "game/foundation/injection_service.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/di/container.h"
#include "game/foundation/path.h"
#include "support/engine_fixture.h"

using namespace engine;
using namespace game::foundation;

namespace {

// Serves as provider and as target. It notes the instance ID of what it is asked to inject, so a
// test can tell who was injected and how often.
class RecordingProvider final : public Component, public IInjectionProvider {
public:
    std::vector<int> injected;
    void Inject(Component& component) override { injected.push_back(component.GetInstanceID()); }
};

class InjectionServiceTest : public testsupport::EngineTest {};

TEST_F(InjectionServiceTest, InjectsThroughTheLastConstructedServiceWhileItLives) {
    auto* target = GameObject::Create("pickup")->AddComponent<RecordingProvider>();
    InjectionService::Inject(*target);  // no service yet: nothing happens

    auto* installer = GameObject::Create("installer")->AddComponent<RecordingProvider>();
    auto* serviceObject = GameObject::Create("service");
    auto* service = serviceObject->AddComponent<InjectionService>();
    di::Container container;
    // The binding has to exist before the container injects the service, which takes its provider
    // from there.
    container.Bind<IInjectionProvider>().FromInstance(*installer);
    container.Inject(*service);
    InjectionService::Inject(*target);
    EXPECT_EQ(installer->injected, (std::vector<int>{target->GetInstanceID()}));

    // A later service wins.
    auto* other = GameObject::Create("other")->AddComponent<RecordingProvider>();
    // Calls Construct directly, without a container. From here the first service is bypassed, so
    // its installer's count stays at 1.
    GameObject::Create("service2")
        ->AddComponent<InjectionService>()
        ->Construct(Ref<IInjectionProvider>(other));
    InjectionService::Inject(*target);
    EXPECT_EQ(installer->injected.size(), 1u);
    EXPECT_EQ(other->injected.size(), 1u);

    // A destroyed provider or service leaves components uninjected, without a fault.
    Object::Destroy(&other->GetGameObject());
    Frames(1);
    // The current service has lost its provider. The call does not fall back to the earlier
    // service, as the unchanged installer count at the end shows.
    InjectionService::Inject(*target);
    // A null provider is accepted and leaves the service with nothing to inject through.
    service->Construct(nullptr);
    InjectionService::Inject(*target);
    Object::Destroy(serviceObject);
    Frames(1);
    InjectionService::Inject(*target);
    EXPECT_EQ(installer->injected.size(), 1u);
}

// The container has no binding for the provider. Injecting the service must still succeed, and
// later requests are then ignored.
TEST_F(InjectionServiceTest, ASceneWithoutAProviderInjectsNothing) {
    auto* service = GameObject::Create("service")->AddComponent<InjectionService>();
    di::Container container;
    container.Inject(*service);
    auto* target = GameObject::Create("pickup")->AddComponent<RecordingProvider>();
    InjectionService::Inject(*target);
    EXPECT_TRUE(target->injected.empty());
}

TEST(PathTest, CombineJoinsPartsWithSlashes) {
    EXPECT_EQ(Path::Combine("Levels", "Level_01.asset"), "Levels/Level_01.asset");
    EXPECT_EQ(Path::Combine("a"), "a");
    // A null part counts as an empty one and keeps its separators: a, slash, nothing, slash, c.
    EXPECT_EQ(Path::Combine("a", nullptr, "c"), "a//c");
    EXPECT_EQ(Path::Combine(), "");
    // A typed null pointer takes a different overload path from the nullptr literal above. As the
    // last part it leaves a trailing slash.
    const char* none = nullptr;
    EXPECT_EQ(Path::Combine(std::string("LevelObjects"), std::string_view("Walls"), "Wall", none),
              "LevelObjects/Walls/Wall/");
}

}  // namespace
