// Registration, pose refresh, queries and the trigger/contact step of the physics world.
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"

namespace engine::physics {

namespace {

// Mirrors enabled colliders as proxies in a slot array and a spatial grid, and turns their
// overlaps into enter, stay and exit messages. A moved transform only marks slots dirty; Sync
// re-reads those before a query or a step. Step sweeps the slots that changed, tests them against
// each other and against resting neighbours, updates the pair map and then dispatches events.
// Pairs are keyed by both instance ids and the trigger flag, and both sides' proxies list the key.
// Handlers may disable or destroy colliders, so events hold Refs and are checked again before
// delivery.
bool Gone(const Collider& c) {
    return c.IsDestroyRequested() || c.GetGameObject().IsDestroyRequested();
}

Vector3 To3(Vector2 v) {
    return {v.x, v.y, 0};
}

// The world of the engine that made it last, so that static calls skip the service lookup.
PhysicsWorld* g_lastWorld = nullptr;

// Casts longer than this are treated as endless when sizing a search rectangle.
constexpr float kFar = 4.0e6f;

}  // namespace

// Follows the chain of colliders on the transform: the watch note names the newest one, and
// nextOnTransform leads to the older ones until -1. The listener is static and shared by all
// worlds, so the world is taken from the collider itself.
void PhysicsWorld::OnTransformMoved(Transform& moved, bool hierarchy) {
    // Only the world's own records are read: the object's components stay untouched.
    const auto* newest = static_cast<const Collider*>(moved.WatchNote());
    if (!newest || !newest->_world) return;
    PhysicsWorld& world = *newest->_world;
    for (int slot = newest->_proxy; slot >= 0;
         slot = world._proxies[static_cast<size_t>(slot)].nextOnTransform)
        world.MarkDirty(slot, hierarchy);
}

PhysicsWorld::PhysicsWorld() : _engine(&Engine::Current()) {
    _hook = _engine->AddHook(HookSlots::PhysicsStep, [this] { Step(); });
    g_lastWorld = this;
    Transform::SetMoveListener(&PhysicsWorld::OnTransformMoved);
}

PhysicsWorld& PhysicsWorld::Of(Engine& engine) {
    if (g_lastWorld && g_lastWorld->_engine == &engine) return *g_lastWorld;
    return engine.Service<PhysicsWorld>();
}

PhysicsWorld::~PhysicsWorld() {
    if (g_lastWorld == this) g_lastWorld = nullptr;
    _engine->RemoveHook(_hook);
    // Registered colliders and bodies may outlive the world, so their back pointers are cleared; a
    // later Collider destructor then finds a null world and does nothing.
    for (auto& p : _proxies)
        if (p.collider) {
            p.collider->GetTransform().SetWatchNote(nullptr);
            p.collider->_world = nullptr;
            p.collider->_proxy = -1;
        }
    for (Rigidbody* b : _bodies) {
        b->_world = nullptr;
        b->_registered = false;
    }
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA >= 32 || layerB < 0 || layerB >= 32) return;
    // Keeps the table symmetric, so lookups may pass the layers in either order: ignoring 3 and 5
    // sets bit 5 (32) in row 3 and bit 3 (8) in row 5.
    auto set = [&](int a, int b) {
        if (ignore)
            _ignoreLayers[static_cast<size_t>(a)] |= 1u << b;
        else
            _ignoreLayers[static_cast<size_t>(a)] &= ~(1u << b);
    };
    set(layerA, layerB);
    set(layerB, layerA);
    // Resting pairs are not tested again on their own: every collider takes a fresh look at the next step.
    for (size_t slot = 0; slot < _proxies.size(); ++slot)
        if (_proxies[slot].collider) MarkChanged(static_cast<int>(slot));
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    if (layerA < 0 || layerA >= 32 || layerB < 0 || layerB >= 32) return false;
    return (_ignoreLayers[static_cast<size_t>(layerA)] >> layerB) & 1u;
}

// ---- registration ----

void PhysicsWorld::Register(Collider& collider) {
    if (collider._proxy >= 0) return;
    int slot;
    if (!_freeSlots.empty()) {
        slot = _freeSlots.back();
        _freeSlots.pop_back();
    } else {
        slot = static_cast<int>(_proxies.size());
        _proxies.emplace_back();
    }
    Proxy& p = _proxies[static_cast<size_t>(slot)];
    p = Proxy{};
    p.collider = &collider;
    p.id = collider.GetInstanceID();
    p.shape = collider.ComputeWorldShape();
    p.cells = SpatialGrid::RangeOf(p.shape.Min(), p.shape.Max());
    p.layer = collider.Layer();
    SetBody(p, collider.FindAttachedRigidbody());
    _grid.Insert(slot, p.cells);
    collider._proxy = slot;
    Transform& t = collider.GetTransform();
    const auto* newest = static_cast<const Collider*>(t.WatchNote());
    // Puts the collider at the head of its transform's chain. With slots 3 and then 7 registered
    // on one object, the note names the collider in 7, whose link is 3, whose link is -1.
    p.nextOnTransform = newest ? newest->_proxy : -1;
    p.refresh = false;
    t.SetWatchNote(&collider);
    t.AddWatch(1);
    ++_colliderCount;
    MarkChanged(slot);  // a collider enabled where it overlaps meets at the next step
}

void PhysicsWorld::Unregister(Collider& collider, Departure departure) {
    if (collider._proxy < 0) return;
    int slot = collider._proxy;
    Proxy& p = _proxies[static_cast<size_t>(slot)];
    int id = p.id;
    // Its pairs end in pair order, while both sides are still known.
    std::vector<PairKey> mine = std::move(p.pairs);
    std::sort(mine.begin(), mine.end());
    for (const PairKey& key : mine) {
        auto it = _pairs.find(key);
        if (it == _pairs.end()) continue;
        // Only a pair whose enter was dispatched owes an exit, and only when the collider is
        // disabled; one being freed queues nothing. The exit waits for the next step unless
        // OnDestroy delivers it sooner.
        if (departure == Departure::Disabled && it->second.entered)
            _pendingExits.push_back({EventKind::Exit, key, it->second.a, it->second.b, true, {}});
        ErasePair(it);
    }
    _grid.Remove(slot, p.cells);
    Transform& t = collider.GetTransform();
    // Unlinks the slot from the transform's chain. At the head, the note moves to the next older
    // collider or to null; further down, the entry before it is found by walking and linked past
    // it.
    if (t.WatchNote() == &collider) {
        t.SetWatchNote(p.nextOnTransform >= 0 ? _proxies[static_cast<size_t>(p.nextOnTransform)].collider
                                              : nullptr);
    } else if (const auto* newest = static_cast<const Collider*>(t.WatchNote())) {
        for (int s = newest->_proxy; s >= 0; s = _proxies[static_cast<size_t>(s)].nextOnTransform)
            if (Proxy& before = _proxies[static_cast<size_t>(s)]; before.nextOnTransform == slot) {
                before.nextOnTransform = p.nextOnTransform;
                break;
            }
    }
    // Entries for this slot may remain in the dirty and changed lists. The cleared proxy has no
    // collider, so Sync and Step pass over them, and a reused slot is handled once because its
    // flags are checked first.
    p = Proxy{};
    _freeSlots.push_back(slot);
    collider._proxy = -1;
    t.AddWatch(-1);
    --_colliderCount;
    // Blocks the rest of the running dispatch for this id, even if a handler enables the collider
    // again at once.
    if (_dispatching) _departedInDispatch.push_back(id);
}

void PhysicsWorld::ErasePair(PairMap::iterator it) {
    const PairKey key = it->first;
    // Both proxies list the key, so it must leave both lists; a side already freed or unregistered
    // is passed over. The map entry is erased last because the two Refs being read live inside it.
    for (const Ref<Collider>* side : {&it->second.a, &it->second.b})
        if (const Collider* c = side->Get(); c && c->_proxy >= 0)
            std::erase(_proxies[static_cast<size_t>(c->_proxy)].pairs, key);
    _pairs.erase(it);
}

void PhysicsWorld::MarkDirty(Collider& collider) {
    if (collider._proxy >= 0) MarkDirty(collider._proxy, true);
}

void PhysicsWorld::MarkDirty(int slot, bool refresh) {
    Proxy& p = _proxies[static_cast<size_t>(slot)];
    // Stays set until the next sync: a plain move after a hierarchy change must not drop the
    // pending re-read of body and layer.
    p.refresh = p.refresh || refresh;
    if (p.dirty) return;
    p.dirty = true;
    _dirtySlots.push_back(slot);
}

void PhysicsWorld::Register(Rigidbody& body) {
    if (body._registered) return;
    _bodies.push_back(&body);
    if (!body.IsKinematic()) _dynamicBodies.push_back(&body);
    body._registered = true;
    body._moved = false;
    body._sweepFrom = body.Position();
    // The colliders at and below it now belong to it.
    body.GetTransform().NotifyWatchers();
}

void PhysicsWorld::Unregister(Rigidbody& body) {
    if (!body._registered) return;
    std::erase(_bodies, &body);
    std::erase(_dynamicBodies, &body);
    body._registered = false;
    body._moved = false;
    body._stepMove = {};
    body.GetTransform().NotifyWatchers();
}

void PhysicsWorld::NoteMoved(Rigidbody& body) {
    _movedBodies.emplace_back(&body);
}

void PhysicsWorld::NoteBodyKind(Rigidbody& body) {
    // Erasing first keeps the body from being listed twice, which would integrate it twice per
    // step.
    std::erase(_dynamicBodies, &body);
    if (!body.IsKinematic()) _dynamicBodies.push_back(&body);
}

// ---- poses ----

void PhysicsWorld::SetBody(Proxy& p, Rigidbody* body) {
    p.body = body;
    p.bodyId = body ? body->GetInstanceID() : 0;
}

void PhysicsWorld::UpdateProxy(Proxy& p) {
    if (p.refresh) {
        p.refresh = false;
        SetBody(p, p.collider->FindAttachedRigidbody());
        p.layer = p.collider->Layer();
    }
    p.shape = p.collider->ComputeWorldShape();
    auto cells = SpatialGrid::RangeOf(p.shape.Min(), p.shape.Max());
    // A move inside the same cells leaves the grid alone. Otherwise the removal needs the old
    // range and the insertion the new one, so p.cells changes between the two calls.
    if (cells == p.cells) return;
    int slot = p.collider->_proxy;
    _grid.Remove(slot, p.cells);
    p.cells = cells;
    _grid.Insert(slot, p.cells);
}

Rigidbody* PhysicsWorld::BodyOf(const Collider& collider) const {
    const Proxy& p = _proxies[static_cast<size_t>(collider._proxy)];
    // A dirty proxy may still hold the body from before a reparenting or a toggle, so the
    // hierarchy is searched; otherwise the cached body answers.
    return p.dirty ? collider.FindAttachedRigidbody() : p.body.Get();
}

void PhysicsWorld::MarkChanged(int slot) {
    Proxy& p = _proxies[static_cast<size_t>(slot)];
    // The mark is the number of the coming step: with 7 steps done it is 8, and Step matches it
    // after raising its count to 8. A second mark before that step adds nothing.
    if (p.changedStep == _stepCount + 1) return;
    p.changedStep = _stepCount + 1;
    _changedSlots.push_back(slot);
}

// Only what moved since the last sync is read again: resting content costs nothing.
void PhysicsWorld::Sync() {
    // Goes by index and clears dirty before the re-read, so a mark made meanwhile is queued again
    // and still reached in this pass. Slots synced early by a query stay in the changed list for
    // the next step.
    for (size_t i = 0; i < _dirtySlots.size(); ++i) {
        const int slot = _dirtySlots[i];
        Proxy& p = _proxies[static_cast<size_t>(slot)];
        if (!p.collider || !p.dirty) continue;
        p.dirty = false;
        UpdateProxy(p);
        MarkChanged(slot);
    }
    _dirtySlots.clear();
}

bool PhysicsWorld::IsMoving(const Collider* c) const {
    return c && c->_proxy >= 0 && _proxies[static_cast<size_t>(c->_proxy)].movingStep == _stepCount;
}

// ---- queries ----

bool PhysicsWorld::HitsTriggers(QueryTriggerInteraction triggers) const {
    return triggers == QueryTriggerInteraction::UseGlobal ? _queriesHitTriggers
                                                          : triggers == QueryTriggerInteraction::Collide;
}

bool PhysicsWorld::Accepts(const Proxy& p, LayerMask mask, bool hitTriggers) const {
    return mask.Contains(p.collider->Layer()) && (hitTriggers || !p.collider->IsTrigger());
}

bool PhysicsWorld::Cast(Vector3 origin3, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                        LayerMask mask, QueryTriggerInteraction triggers) {
    Vector2 dir = direction.XY();
    float len = dir.Magnitude();
    // Written as negated comparisons so that NaN fails too. The direction is then normalised,
    // which makes distances world units: (3, 4) has length 5 and becomes (0.6, 0.8).
    if (!(len > 1e-6f) || !(maxDistance >= 0) || !(radius >= 0)) return false;
    dir = dir / len;
    const Vector2 origin = origin3.XY();
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y)) return false;
    Sync();
    const bool hitTriggers = HitsTriggers(triggers);
    const uint32_t stamp = ++_stamp;
    float best = Physics::Infinity;
    int bestSlot = -1;
    CastResult bestResult;
    auto test = [&](int slot) {
        Proxy& p = _proxies[static_cast<size_t>(slot)];
        if (p.stamp == stamp) return;
        p.stamp = stamp;
        // Geometry first: it reads only the proxy, the filter reads the collider and its object.
        CastResult r;
        if (!physics::Cast(p.shape, origin, dir, radius, maxDistance, r)) return;
        // Equal distances go to the lower instance id, so the result does not depend on cell
        // order: at distance 2 with accepted ids 14 and 9, 9 wins whichever is tested first.
        if (bestSlot >= 0 &&
            (r.distance > best || (r.distance == best && p.id > _proxies[static_cast<size_t>(bestSlot)].id)))
            return;
        if (!Accepts(p, mask, hitTriggers)) return;
        best = r.distance;
        bestSlot = slot;
        bestResult = r;
    };
    if (radius == 0) {
        for (int slot : _grid.Oversized()) test(slot);
        _grid.Traverse(origin, dir, maxDistance, [&](const std::vector<int>& ids, float tEnter) {
            // Stops the walk when the next cell begins behind the best hit. At equal distance it
            // goes on, since a collider there may still win by its id.
            if (tEnter > best) return false;
            for (int slot : ids) test(slot);
            return true;
        });
    } else {
        // An infinite distance times a zero component would give NaN; the clamp keeps the
        // rectangle finite. Origin (0, 0), direction (1, 0), distance 10 and radius 1 search from
        // (-1, -1) to (11, 1).
        Vector2 end = origin + dir * std::min(maxDistance, kFar);
        Vector2 mn{std::min(origin.x, end.x) - radius, std::min(origin.y, end.y) - radius};
        Vector2 mx{std::max(origin.x, end.x) + radius, std::max(origin.y, end.y) + radius};
        _grid.QueryRect(mn, mx, test);
    }
    if (bestSlot < 0) return false;
    const Proxy& found = _proxies[static_cast<size_t>(bestSlot)];
    hit.collider = found.collider;
    hit.rigidbody = found.body.Get();  // resolved by Sync above
    hit.point = To3(bestResult.point);
    hit.normal = To3(bestResult.normal);
    hit.distance = bestResult.distance;
    return true;
}

std::vector<Collider*> PhysicsWorld::Overlap(const WorldShape& shape, LayerMask mask,
                                             QueryTriggerInteraction triggers) {
    Sync();
    const bool hitTriggers = HitsTriggers(triggers);
    const uint32_t stamp = ++_stamp;
    std::vector<std::pair<int, Collider*>> found;
    _grid.QueryRect(shape.Min(), shape.Max(), [&](int slot) {
        Proxy& p = _proxies[static_cast<size_t>(slot)];
        if (p.stamp == stamp) return;
        p.stamp = stamp;
        if (Overlaps(shape, p.shape) && Accepts(p, mask, hitTriggers)) found.emplace_back(p.id, p.collider);
    });
    std::sort(found.begin(), found.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<Collider*> out;
    out.reserve(found.size());
    for (auto& f : found) out.push_back(f.second);
    return out;
}

std::vector<Collider*> PhysicsWorld::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation,
                                                LayerMask mask, QueryTriggerInteraction triggers) {
    // Computes the upright box around the turned one, as BoxCollider does. Half extents (2, 1)
    // turned 90 degrees about z have the axes (0, 1) and (-1, 0), giving 0*2 + 1*1 = 1 and 1*2 +
    // 0*1 = 2, so (1, 2).
    Vector3 ax = orientation * Vector3::Right(), ay = orientation * Vector3::Up();
    auto snap = [](float v) {
        float a = std::fabs(v);
        return a < 1e-5f ? 0.0f : (std::fabs(a - 1) < 1e-5f ? 1.0f : a);
    };
    float hx = std::fabs(halfExtents.x), hy = std::fabs(halfExtents.y);
    WorldShape s;
    s.kind = ShapeKind::Box;
    s.center = center.XY();
    s.halfExtents = {snap(ax.x) * hx + snap(ay.x) * hy, snap(ax.y) * hx + snap(ay.y) * hy};
    return Overlap(s, mask, triggers);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 center, float radius, LayerMask mask,
                                                   QueryTriggerInteraction triggers) {
    WorldShape s;
    s.kind = ShapeKind::Circle;
    s.center = center.XY();
    s.radius = std::fabs(radius);
    return Overlap(s, mask, triggers);
}

// ---- the step ----

void PhysicsWorld::TestPair(Proxy& p, Vector2 dp, Proxy& q, Vector2 dq) {
    if (GetIgnoreLayerCollision(p.layer, q.layer)) return;
    bool touching;
    // The movement of p as seen from q. Two sides that both shifted by (2, 0) have no relative
    // path, so their end positions alone decide.
    Vector2 rel = dp - dq;
    if (rel.x == 0 && rel.y == 0) {
        touching = Overlaps(p.shape, q.shape);
    } else if (Overlaps(p.shape, q.shape)) {
        touching = true;
    } else {
        // Passed through on the way here; a pair that only overlapped at the start has ended.
        WorldShape startP = p.shape.Translated(-dp), startQ = q.shape.Translated(-dq);
        touching = !Overlaps(startP, startQ) && SweepOverlaps(startP, rel, startQ);
    }
    if (!touching) return;
    bool trigger = p.collider->IsTrigger() || q.collider->IsTrigger();
    bool pFirst = p.id < q.id;
    // The trigger flag is part of the key, so a collider switched between solid and trigger ends
    // its old pair and starts a new one.
    PairKey key{pFirst ? p.id : q.id, pFirst ? q.id : p.id, trigger};
    Pair& pair = _pairs[key];
    // A pair without a first side was just created by the lookup. Both proxies then take its key,
    // which Unregister relies on to find the pair.
    if (!pair.a) {
        pair.a = pFirst ? p.collider : q.collider;
        pair.b = pFirst ? q.collider : p.collider;
        p.pairs.push_back(key);
        q.pairs.push_back(key);
    }
    _visit.push_back(key);
    pair.seenStep = _stepCount;
    // False for a pair met only on the way; such a pair is visited again at the next step and ends
    // there unless it is met again.
    pair.overlapping = Overlaps(p.shape, q.shape);
    // The lower id goes first, as in the key, so the point does not depend on which side was
    // passed as p.
    pair.point = pFirst ? ContactPoint(p.shape, q.shape) : ContactPoint(q.shape, p.shape);
}

void PhysicsWorld::Step() {
    // Dynamic bodies move as if by move-position, so their paths are swept below like any mover's (moving
    // runs no component code, so the list stays as it is).
    if (!_dynamicBodies.empty()) {
        const float dt = Time::FixedDeltaTime();
        for (Rigidbody* b : _dynamicBodies) b->Integrate(dt, _gravity);
    }
    // Each body moved since the last step sweeps its path from where it stood then.
    for (auto& ref : _sweptBodies)
        if (Rigidbody* b = ref.Get()) b->_stepMove = {};
    _sweptBodies.clear();
    for (auto& ref : _movedBodies) {
        Rigidbody* b = ref.Get();
        if (!b || !b->_registered || !b->_moved) continue;
        b->_moved = false;
        // From (1, 0) to (4, 0) this is (3, 0). It covers translation only; a turn during the step
        // is not swept.
        b->_stepMove = (b->Position() - b->_sweepFrom).XY();
        _sweptBodies.push_back(ref);
    }
    _movedBodies.clear();
    Sync();  // what changed since the last step counts as moved in this one
    ++_stepCount;

    // What moved: proxies whose shape changed since the last step.
    _moving.clear();
    for (int slot : _changedSlots) {
        Proxy& p = _proxies[static_cast<size_t>(slot)];
        if (!p.collider || p.changedStep != _stepCount || p.movingStep == _stepCount) continue;
        p.movingStep = _stepCount;
        _moving.push_back(slot);
    }
    _changedSlots.clear();
    _visit.clear();
    auto moveOf = [](const Proxy& p) {
        Rigidbody* b = p.body.Get();
        return b ? b->_stepMove : Vector2{};
    };
    // Two sides meet only when one has a body, and never when they share it. The ids were read with the
    // bodies at the sync above (a body that goes or comes has its colliders read again), so the resting
    // side's body is not touched.
    auto mayMeet = [](const Proxy& p, const Proxy& q) {
        // Body ids 5 and 0 may meet; 5 and 5, or 0 and 0, may not.
        return (p.bodyId != 0 || q.bodyId != 0) && p.bodyId != q.bodyId;
    };
    // Moved against moved: sweep and prune over their swept boxes, sorted by their left edge.
    _swept.clear();
    for (int slot : _moving) {
        const Proxy& p = _proxies[static_cast<size_t>(slot)];
        // The swept box spans start and end: a shape at x 4 to 5 that moved by 3 started at 1 to 2
        // and covers 1 to 5.
        const WorldShape start = p.shape.Translated(-moveOf(p));
        _swept.push_back(
            {{std::min(p.shape.Min().x, start.Min().x), std::min(p.shape.Min().y, start.Min().y)},
             {std::max(p.shape.Max().x, start.Max().x), std::max(p.shape.Max().y, start.Max().y)},
             slot});
    }
    std::sort(_swept.begin(), _swept.end(), [](const Swept& a, const Swept& b) {
        return a.min.x < b.min.x || (a.min.x == b.min.x && a.slot < b.slot);
    });
    // The boxes are sorted by left edge, so the inner loop ends at the first one that starts
    // beyond the current right edge: after a box from 1 to 5, one starting at 4 is compared and
    // one starting at 6 ends the scan.
    for (size_t n = 0; n < _swept.size(); ++n)
        for (size_t m = n + 1; m < _swept.size() && _swept[m].min.x <= _swept[n].max.x; ++m) {
            if (_swept[m].min.y > _swept[n].max.y || _swept[m].max.y < _swept[n].min.y) continue;
            Proxy& p = _proxies[static_cast<size_t>(_swept[n].slot)];
            Proxy& q = _proxies[static_cast<size_t>(_swept[m].slot)];
            if (mayMeet(p, q)) TestPair(p, moveOf(p), q, moveOf(q));
        }
    // Moved against resting: the cells along each swept box.
    for (const Swept& box : _swept) {
        Proxy& p = _proxies[static_cast<size_t>(box.slot)];
        const Vector2 dp = moveOf(p);
        const uint32_t stamp = ++_stamp;
        _candidates.clear();
        _grid.QueryRect(box.min, box.max, [&](int slot) {
            Proxy& q = _proxies[static_cast<size_t>(slot)];
            // Moving slots, p's own among them, belong to the pass above; the stamp drops repeats
            // of a collider that lies in several cells.
            if (q.stamp == stamp || q.movingStep == _stepCount) return;
            q.stamp = stamp;
            _candidates.push_back(slot);
        });
        for (int slot : _candidates) {
            Proxy& q = _proxies[static_cast<size_t>(slot)];
            if (mayMeet(p, q)) TestPair(p, dp, q, {});
        }
    }

    // Departures first, then separations, then new pairs, then pairs that go on; each in pair order. A pair
    // of two resting sides that overlapped still does: it goes on untested.
    CollectPairsToVisit();
    _events.clear();
    // Takes over the exits queued by Unregister and leaves an empty list, where exits caused by
    // the handlers below gather for later.
    _events.swap(_pendingExits);
    _enters.clear();
    _stays.clear();
    for (const PairKey& visited : _visit) {
        auto it = _pairs.find(visited);
        if (it == _pairs.end()) continue;
        auto& [key, pair] = *it;
        // Not met by a test in this step but overlapping before: it counts as seen if both sides
        // rest, the trigger flag still matches the key and their layers may meet.
        if (pair.seenStep != _stepCount && pair.overlapping) {
            const Collider* a = pair.a.Get();
            const Collider* b = pair.b.Get();
            if (a && b && a->_proxy >= 0 && b->_proxy >= 0 && !IsMoving(a) && !IsMoving(b) &&
                (a->IsTrigger() || b->IsTrigger()) == std::get<2>(key) &&
                !GetIgnoreLayerCollision(a->Layer(), b->Layer()))
                pair.seenStep = _stepCount;
        }
        if (pair.seenStep == _stepCount) {
            // Dispatch sets entered, not this loop, so an enter that could not be delivered is
            // offered again at the next step if the pair is still seen.
            if (!pair.entered)
                _enters.push_back({EventKind::Enter, key, pair.a, pair.b, false, pair.point});
            else if (std::get<2>(key) && std::binary_search(_stayKeys.begin(), _stayKeys.end(), key))
                _stays.push_back({EventKind::Stay, key, pair.a, pair.b, false, pair.point});
            continue;
        }
        // There is no exit without an enter. The event carries its own Refs, so the pair can be
        // erased before delivery.
        if (pair.entered) _events.push_back({EventKind::Exit, key, pair.a, pair.b, false, {}});
        ErasePair(it);
    }
    _events.insert(_events.end(), _enters.begin(), _enters.end());
    _events.insert(_events.end(), _stays.begin(), _stays.end());
    Dispatch(_events, false);
    // A pair not entered yet (its enter was not delivered) or met only by a sweep changes at the next
    // step even at rest.
    _unsettled.clear();
    for (const PairKey& key : _visit)
        if (auto it = _pairs.find(key);
            it != _pairs.end() && (!it->second.entered || !it->second.overlapping))
            _unsettled.push_back(key);
}

void PhysicsWorld::CollectPairsToVisit() {
    for (int slot : _moving) {
        const auto& mine = _proxies[static_cast<size_t>(slot)].pairs;
        _visit.insert(_visit.end(), mine.begin(), mine.end());
    }
    _visit.insert(_visit.end(), _unsettled.begin(), _unsettled.end());
    // A stay goes to the components of the collider's object and of its body's object: only pairs that
    // reach a live listener get one, resting or not.
    _listeners.clear();
    for (Component* c : _engine->LiveTriggerStayListeners())
        if (c) _listeners.push_back(&c->GetGameObject());
    // Pointer order serves only to drop duplicates; the keys gathered below are sorted afterwards,
    // so it does not reach the event order.
    std::sort(_listeners.begin(), _listeners.end());
    _listeners.erase(std::unique(_listeners.begin(), _listeners.end()), _listeners.end());
    _stayKeys.clear();
    for (GameObject* listener : _listeners) CollectPairsOfListener(*listener);
    auto sortUnique = [](std::vector<PairKey>& keys) {
        std::sort(keys.begin(), keys.end());
        keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    };
    sortUnique(_stayKeys);
    _visit.insert(_visit.end(), _stayKeys.begin(), _stayKeys.end());
    sortUnique(_visit);
}

void PhysicsWorld::CollectPairsOfListener(GameObject& listener) {
    auto collect = [&](GameObject& go, bool own) {
        for (auto& c : go.Components()) {
            Collider* collider = Collider::Of(*c);
            if (!collider || collider->_proxy < 0) continue;
            const Proxy& p = _proxies[static_cast<size_t>(collider->_proxy)];
            const Rigidbody* body = p.body.Get();
            if (own || (body && &body->GetGameObject() == &listener))
                _stayKeys.insert(_stayKeys.end(), p.pairs.begin(), p.pairs.end());
        }
    };
    collect(listener, true);
    bool hasBody = false;
    for (auto& c : listener.Components())
        if (Rigidbody::Of(*c)) hasBody = true;
    if (!hasBody) return;
    // The colliders below whose body is the listener's.
    std::vector<Transform*> stack(listener.GetTransform().Children().begin(),
                                  listener.GetTransform().Children().end());
    // Walks the whole subtree, also below other bodies; collect keeps only the colliders whose
    // cached body sits on the listener.
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        collect(t->GetGameObject(), false);
        for (Transform* child : t->Children()) stack.push_back(child);
    }
}

// ---- events ----

bool PhysicsWorld::StillValid(const Event& e, bool destroyPass) const {
    Collider* a = e.a.Get();
    Collider* b = e.b.Get();
    if (!a || !b) return false;
    // Colliders being destroyed get no events in the normal pass. The destroy pass lets them
    // through, because there the collider itself is on its way out.
    if (!destroyPass && (Gone(*a) || Gone(*b))) return false;
    for (int id : _departedInDispatch)
        if (id == std::get<0>(e.key) || id == std::get<1>(e.key)) return false;
    // An exit caused by disabling has an unregistered side by nature, so the checks below cannot
    // apply to it.
    if (e.departure) return true;
    if (e.kind == EventKind::Exit) return a->IsRegistered() && b->IsRegistered();
    // An enter or stay is void once its pair is gone, for example after a handler disabled one
    // side.
    return _pairs.contains(e.key);
}

void PhysicsWorld::DeliverSide(const Event& e, Collider& self, Collider& other, bool destroyPass) {
    const bool trigger = std::get<2>(e.key);
    std::vector<Ref<Component>>& recipients = _recipients;
    // The list is filled before any handler runs, since handlers may add or remove components; the
    // Refs show which ones are gone.
    recipients.clear();
    // Only components that take this message.
    const uint8_t wanted =
        trigger ? (e.kind == EventKind::Enter  ? Component::kTriggerEnter
                   : e.kind == EventKind::Stay ? Component::kTriggerStay
                                               : Component::kTriggerExit)
                : (e.kind == EventKind::Enter ? Component::kCollisionEnter : Component::kCollisionExit);
    GameObject& own = self.GetGameObject();
    for (auto& c : own.Components())
        if (c->FrameCallbacks() & wanted) recipients.emplace_back(c.get());
    if (Rigidbody* body = self.AttachedRigidbody(); body && &body->GetGameObject() != &own)
        for (auto& c : body->GetGameObject().Components())
            if (c->FrameCallbacks() & wanted) recipients.emplace_back(c.get());
    if (recipients.empty()) return;
    Collision collision;
    if (!trigger) {
        collision.collider = &other;
        collision.rigidbody = other.AttachedRigidbody();
        collision.gameObject = &other.GetGameObject();
        collision.point = To3(e.point);
    }
    for (auto& ref : recipients) {
        // Repeated for each recipient because the previous handler may have disabled or destroyed
        // either side, which ends the delivery.
        if (!StillValid(e, destroyPass)) return;
        Component* c = ref.Get();
        // Objects on their way out hear nothing (a whole scene unloading sends no exits among its objects).
        if (!c || !c->IsActiveAndEnabled() || c->IsDestroyRequested() ||
            c->GetGameObject().IsDestroyRequested())
            continue;
        Engine::Guard(
            [&] {
                if (trigger) {
                    if (e.kind == EventKind::Enter)
                        c->OnTriggerEnter(other);
                    else if (e.kind == EventKind::Stay)
                        c->OnTriggerStay(other);
                    else
                        c->OnTriggerExit(other);
                } else {
                    if (e.kind == EventKind::Enter)
                        c->OnCollisionEnter(collision);
                    else if (e.kind == EventKind::Exit)
                        c->OnCollisionExit(collision);
                }
            },
            "physics message");
    }
}

void PhysicsWorld::Dispatch(std::vector<Event>& events, bool destroyPass) {
    bool outer = !_dispatching;
    _dispatching = true;
    for (const Event& e : events) {
        if (!StillValid(e, destroyPass)) continue;
        // Marked before the handlers run: if one of them disables a side, Unregister then queues
        // the matching exit.
        if (e.kind == EventKind::Enter)
            if (auto it = _pairs.find(e.key); it != _pairs.end()) it->second.entered = true;
        // Both sides may vanish during the first side's handlers; re-read them.
        if (Collider* a = e.a.Get(); a)
            if (Collider* b = e.b.Get(); b) DeliverSide(e, *a, *b, destroyPass);
        if (Collider* a = e.a.Get(); a)
            if (Collider* b = e.b.Get(); b) DeliverSide(e, *b, *a, destroyPass);
    }
    if (outer) {
        _dispatching = false;
        _departedInDispatch.clear();
    }
}

void PhysicsWorld::DeliverExitsOf(Collider& collider) {
    if (_dispatching) return;
    int id = collider.GetInstanceID();
    std::vector<Event> mine;
    // These exits were queued when the collider was disabled. The next step would reject them
    // because the collider is being destroyed, so they are delivered now and taken out of the
    // queue, which prevents a second delivery.
    std::erase_if(_pendingExits, [&](const Event& e) {
        if (std::get<0>(e.key) != id && std::get<1>(e.key) != id) return false;
        mine.push_back(e);
        return true;
    });
    if (!mine.empty()) Dispatch(mine, true);
}

}  // namespace engine::physics
