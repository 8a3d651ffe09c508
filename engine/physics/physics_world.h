// The collision world of one engine: registered colliders and bodies, the broadphase, queries, the
// integration of dynamic bodies and the per-step trigger and contact events.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "engine/core/block_pool.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/physics/physics.h"
#include "engine/physics/spatial_grid.h"
#include "engine/physics/world_shape.h"

namespace engine::physics {

class Collider;
class Rigidbody;

class PhysicsWorld final : public EngineService {
public:
    enum class Departure {
        Disabled,  // the collider left (disabled, object deactivated or being destroyed): its pairs get exits
        Freed,     // the collider is being freed: its pairs end silently
    };

    PhysicsWorld();
    ~PhysicsWorld() override;
    // The engine's world, created on first use.
    static PhysicsWorld& Of(Engine& engine);

    bool QueriesHitTriggers() const { return _queriesHitTriggers; }
    void SetQueriesHitTriggers(bool hit) { _queriesHitTriggers = hit; }
    // The acceleration of dynamic bodies, in world units per second squared; (0, -9.81) until set.
    Vector2 Gravity() const { return _gravity; }
    void SetGravity(Vector2 gravity) { _gravity = gravity; }
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    // A ray (radius 0) or a circle cast; see Physics.
    bool Cast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
              LayerMask mask, QueryTriggerInteraction triggers);
    std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation,
                                      LayerMask mask, QueryTriggerInteraction triggers);
    std::vector<Collider*> OverlapSphere(Vector3 center, float radius, LayerMask mask,
                                         QueryTriggerInteraction triggers);

    // One physics step (the PhysicsStep hook slot): move the dynamic bodies, refresh the poses that
    // changed, test what moved (bodies along their swept path) against everything near it, keep the pairs
    // of what rested, then deliver exits, enters and stays.
    void Step();
    uint64_t StepCount() const { return _stepCount; }
    int ColliderCount() const { return _colliderCount; }
    int BodyCount() const { return static_cast<int>(_bodies.size()); }
    int DynamicBodyCount() const { return static_cast<int>(_dynamicBodies.size()); }

    // Called by the components.
    void Register(Collider& collider);
    void Unregister(Collider& collider, Departure departure);
    void MarkDirty(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    // A body took its first move-position since the last step.
    void NoteMoved(Rigidbody& body);
    // A registered body became kinematic or dynamic.
    void NoteBodyKind(Rigidbody& body);
    // Delivers at once the pending exits of a collider that is about to be freed.
    void DeliverExitsOf(Collider& collider);
    // The body of a registered collider: the one found when its pose was last read, unless the hierarchy
    // changed since (a body coming or going, a new parent marks the collider dirty).
    Rigidbody* BodyOf(const Collider& collider) const;

private:
    // Lower instance id first; a pair that changes between trigger and contact is a new pair.
    using PairKey = std::tuple<int, int, bool>;
    // What a query or a moving neighbour reads of a resting proxy sits in its first cache line; the rest
    // is read only for what moved, joined or left.
    struct alignas(64) Proxy {
        uint32_t stamp = 0;
        int id = 0;               // the collider's instance id: creation order
        uint64_t movingStep = 0;  // the step in which it was tested as moved
        WorldShape shape;
        int layer = 0;                 // the object's, read with the shape
        int bodyId = 0;                // the body's instance id (0: none), as fresh as `body` after a sync
        Collider* collider = nullptr;  // null: a free slot
        int nextOnTransform = -1;  // the next collider's slot on the same transform (the watch note's chain)
        bool dirty = false;        // its pose or shape must be read again
        bool refresh = true;       // and its body and layer (the hierarchy, a body or the layer changed)
        uint64_t changedStep = 0;  // the step in which it counts as moved (its shape changed before it)
        SpatialGrid::CellRange cells;
        Ref<Rigidbody> body;
        std::vector<PairKey> pairs;  // the pairs it is part of
    };
    struct Pair {
        Ref<Collider> a, b;
        uint64_t seenStep = 0;
        bool entered = false;
        bool overlapping = false;  // at the end poses (a pair met only by a sweep is not)
        Vector2 point;
    };
    enum class EventKind { Enter, Stay, Exit };
    struct Event {
        EventKind kind;
        PairKey key;
        Ref<Collider> a, b;
        bool departure = false;
        Vector2 point;
    };

    // A watched transform moved: its registered colliders read their pose again at the next sync (and
    // their body and layer when the hierarchy changed). The transform's note is its newest collider.
    static void OnTransformMoved(Transform& moved, bool hierarchy);
    void MarkDirty(int slot, bool refresh);
    void Sync();
    void UpdateProxy(Proxy& p);
    static void SetBody(Proxy& p, Rigidbody* body);
    void MarkChanged(int slot);
    bool IsMoving(const Collider* c) const;
    bool Accepts(const Proxy& p, LayerMask mask, bool hitTriggers) const;
    bool HitsTriggers(QueryTriggerInteraction triggers) const;
    void TestPair(Proxy& p, Vector2 dp, Proxy& q, Vector2 dq);
    // The pairs this step must look at: those tested, those of what moved, those not settled last step
    // and those a trigger-stay listener hears of. Every other pair rests and costs nothing.
    void CollectPairsToVisit();
    void CollectPairsOfListener(GameObject& listener);
    // The pairs' nodes come from the engine's block pool: pairs made and ended as content moves cost no
    // heap allocation.
    using PairMap = std::map<PairKey, Pair, std::less<PairKey>,
                             engine::detail::PoolAllocator<std::pair<const PairKey, Pair>>>;
    void ErasePair(PairMap::iterator it);
    void Dispatch(std::vector<Event>& events, bool destroyPass);
    bool StillValid(const Event& e, bool destroyPass) const;
    void DeliverSide(const Event& e, Collider& self, Collider& other, bool destroyPass);
    std::vector<Collider*> Overlap(const WorldShape& shape, LayerMask mask, QueryTriggerInteraction triggers);

    Engine* _engine;
    int _hook = 0;
    bool _queriesHitTriggers = true;
    std::array<uint32_t, 32> _ignoreLayers{};
    Vector2 _gravity{0, -9.81f};

    std::vector<Proxy> _proxies;
    std::vector<int> _freeSlots;
    int _colliderCount = 0;
    SpatialGrid _grid;
    std::vector<Rigidbody*> _bodies;  // registration order; bodies leave in OnDisable or their destructor
    // The dynamic ones among them, the only bodies a step visits on its own.
    std::vector<Rigidbody*> _dynamicBodies;
    std::vector<int> _dirtySlots;    // proxies to read again at the next sync
    std::vector<int> _changedSlots;  // proxies whose shape changed since the last step
    std::vector<int> _moving;        // this step's moved proxies
    struct Swept {
        Vector2 min, max;
        int slot;
    };
    std::vector<Swept> _swept;  // the moved proxies' swept boxes, by min x
    std::vector<Ref<Rigidbody>> _movedBodies, _sweptBodies;
    uint32_t _stamp = 0;

    uint64_t _stepCount = 0;
    PairMap _pairs;
    std::vector<Event> _pendingExits;  // from departures, delivered at the next step
    bool _dispatching = false;
    std::vector<int> _departedInDispatch;
    std::vector<int> _candidates;
    std::vector<PairKey> _visit;      // this step's pairs to look at, sorted
    std::vector<PairKey> _unsettled;  // pairs not yet entered, or met only by a sweep: looked at next step
    std::vector<GameObject*> _listeners;
    std::vector<PairKey> _stayKeys;  // the pairs whose stays reach a listener, sorted
    // Scratch of the step, kept to spare allocations (the step is never re-entered).
    std::vector<Event> _events, _enters, _stays;
    std::vector<Ref<Component>> _recipients;
};

}  // namespace engine::physics
