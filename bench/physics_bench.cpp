// Cost of a physics step in a busy level and of many ray casts over a level's static colliders.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace {

using namespace engine;
using namespace engine::physics;

// About 1,000 walls and pickups over a 64 x 64 grid: a border, scattered walls and trigger pickups.
void BuildLevel(int statics) {
    int made = 0;
    // The limit is checked between passes of four walls, so a small count can be overshot by up to
    // three. With 1000, all 64 passes run and make 256 walls; each corner cell gets two of them.
    for (int i = 0; i < 64 && made < statics; ++i) {
        for (Vector3 p : {Vector3(i + 0.5f, 0.5f), Vector3(i + 0.5f, 63.5f), Vector3(0.5f, i + 0.5f),
                          Vector3(63.5f, i + 0.5f)}) {
            auto* go = GameObject::Create("wall");
            go->GetTransform().SetPosition(p);
            go->AddComponent<BoxCollider>();
            ++made;
        }
    }
    // The rest go to random cells with no check for a taken one, so colliders may overlap.
    while (made < statics) {
        auto* go = GameObject::Create("cell");
        go->GetTransform().SetPosition({Random::Range(1, 63) + 0.5f, Random::Range(1, 63) + 0.5f});
        // Every third object is a trigger: as made runs from 256 to 999, that gives 248 pickups
        // and 496 solid boxes.
        bool pickup = made % 3 == 0;
        go->AddComponent<BoxCollider>(pickup ? BoxColliderDef{.size = {0.9f, 0.9f, 0.9f}, .isTrigger = true}
                                             : BoxColliderDef{});
        ++made;
    }
}

// A body with the two ends of its path; the pointer is borrowed from the game object that carries
// the component.
struct Mover {
    Rigidbody* body;
    Vector3 from, to;
};

void BM_StepBusyLevel(benchmark::State& state) {
    Debug::SetSinks({});
    Engine eng;
    BuildLevel(1000);
    std::vector<Mover> movers;
    // The first mover is a solid box, the other 30 are trigger spheres.
    for (int i = 0; i < 31; ++i) {
        auto* go = GameObject::Create(i == 0 ? "hero" : "enemy");
        Vector3 from{Random::Range(2, 60) + 0.5f, Random::Range(2, 60) + 0.5f};
        go->GetTransform().SetPosition(from);
        auto* body = go->AddComponent<Rigidbody>();
        if (i == 0)
            go->AddComponent<BoxCollider>(BoxColliderDef{.size = {0.8f, 0.8f, 0.8f}});
        else
            go->AddComponent<SphereCollider>(SphereColliderDef{.radius = 0.4f, .isTrigger = true});
        // Odd movers travel 3 units along x, even ones 3 along y.
        movers.push_back({body, from, from + Vector3(i % 2 ? 3.0f : 0.0f, i % 2 ? 0.0f : 3.0f)});
    }
    auto& world = Physics::World();
    int frame = 0;
    for (auto _ : state) {
        // t climbs from 0 to 0.98 in steps of 0.02, then drops back to 0. A mover thus advances
        // 0.06 units a step and jumps back 2.94 on every 50th.
        float t = static_cast<float>(frame++ % 50) / 50.0f;
        for (auto& m : movers) m.body->MovePosition(Vector3::Lerp(m.from, m.to, t));
        world.Step();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StepBusyLevel)->Unit(benchmark::kMicrosecond);

void BM_TenThousandRaycasts(benchmark::State& state) {
    Debug::SetSinks({});
    Engine eng;
    BuildLevel(1000);
    std::vector<std::pair<Vector3, Vector3>> rays;
    const Vector3 dirs[4] = {Vector3::Up(), Vector3::Down(), Vector3::Left(), Vector3::Right()};
    // Rays are drawn before the timed loop, which keeps random numbers out of the measurement;
    // cycling the directions gives 2500 rays to each.
    for (int i = 0; i < 10000; ++i)
        rays.push_back({{Random::Range(1, 63) + 0.5f, Random::Range(1, 63) + 0.5f}, dirs[i % 4]});
    const float length = static_cast<float>(state.range(0));
    for (auto _ : state) {
        int hits = 0;
        RaycastHit hit;
        for (auto& [o, d] : rays) hits += Physics::Raycast(o, d, hit, length) ? 1 : 0;
        // Handing over the hit count keeps the compiler from dropping the casts as unused work.
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
// The longest rays, at 100, can cross the whole 64-cell grid.
BENCHMARK(BM_TenThousandRaycasts)->Arg(1)->Arg(5)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_ThousandSphereCasts(benchmark::State& state) {
    Debug::SetSinks({});
    Engine eng;
    BuildLevel(1000);
    for (auto _ : state) {
        int hits = 0;
        RaycastHit hit;
        // Origins walk the inner cells in rows of 62: i = 61 gives (62.5, 1.5), i = 62 starts the
        // next row at (1.5, 2.5), and i = 999 ends at (8.5, 17.5).
        for (int i = 0; i < 1000; ++i)
            hits +=
                Physics::SphereCast({(i % 62) + 1.5f, (i / 62) % 62 + 1.5f}, 0.25f, Vector3::Down(), hit, 1)
                    ? 1
                    : 0;
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_ThousandSphereCasts)->Unit(benchmark::kMicrosecond);

}  // namespace
