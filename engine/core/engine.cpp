// The frame loop: input, clocks, fixed steps, update, late update, render, end of frame.
#include "engine/core/engine.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/random.h"

namespace engine {

namespace {
// Runs one frame per Tick: input hooks, clock values, zero or more fixed steps, update, late
// update, render, then the end of frame, where marked objects are freed and a waiting scene load
// is processed. Components that become live are appended to a list of live components and to one
// list per listed callback, and remember their slots. A component that dies leaves a null there,
// so loops running by index stay valid until Compact closes the gaps. Starts and destroy requests
// wait in queues that are moved out before they are worked through.
Engine* g_current = nullptr;
// Tolerance for float deltas summing to a whole fixed step (0.02f added to itself drifts).
constexpr double kFixedStepTolerance = 1e-7;
}  // namespace

Engine::Engine(EngineOptions options)
    : _headless(options.headless), _clock(std::move(options.clock)), _previous(g_current) {
    // Set before the scene manager is built, so code run by its constructor can already call
    // Current().
    g_current = this;
    _time.maximumDeltaTime = options.maximumDeltaTime;
    Random::InitState(options.randomSeed);
    Application::ClearQuitRequest();
    _scenes.reset(new SceneManager(*this));
}

Engine::~Engine() {
    _scenes->DestroyAll();
    // Services hold callbacks into scene objects' subscriptions; those are gone now.
    // Each leaves the map before it goes, so code run by a dying service never finds a dead one.
    while (!_serviceOrder.empty()) {
        auto service = std::move(_serviceOrder.back());
        _serviceOrder.pop_back();
        std::erase_if(_services, [&](const auto& entry) { return entry.second == service.get(); });
        service.reset();
    }
    _services.clear();
    _scenes.reset();
    // Engines nest like a stack: the newest must be destroyed first, or this would restore the
    // wrong one.
    g_current = _previous;
}

Engine& Engine::Current() {
    // Throws instead of returning null; HasCurrent() is the way to ask first.
    if (!g_current) throw std::logic_error("no engine is running");
    return *g_current;
}

bool Engine::HasCurrent() {
    return g_current != nullptr;
}

void Engine::LogGuardedException(const char* context) {
    Debug::LogCurrentException(context ? context : "");
}

int Engine::AddHook(HookSlot slot, std::function<void()> fn) {
    int id = _nextHookId++;
    _hooks.push_back({id, slot.phase, slot.order, _hookSeq++,
                      std::make_shared<const std::function<void()>>(std::move(fn))});
    _hooksDirty = true;
    return id;
}

// Only marks the hook. Erasing here would shift the vector under a running pass, so RunHooks drops
// marked entries when it next starts.
void Engine::RemoveHook(int id) {
    for (auto& h : _hooks)
        if (h.id == id) h.removed = true;
    _hooksDirty = true;
}

void Engine::RunHooks(Phase phase) {
    if (_hooksDirty) {
        std::erase_if(_hooks, [](const Hook& h) { return h.removed; });
        // Stable, so equal orders keep registration order: A(5), B(1), C(5) in one phase run as B,
        // A, C.
        std::stable_sort(_hooks.begin(), _hooks.end(), [](const Hook& a, const Hook& b) {
            if (a.phase != b.phase) return a.phase < b.phase;
            return a.order < b.order;
        });
        _hooksDirty = false;
    }
    // Ids snapshot: hooks added meanwhile run next pass; removed ones are skipped. A pass started from
    // inside a hook takes a list of its own.
    std::vector<int> nested;
    // Only the outermost pass may use the shared buffer; a nested one would clear the list the
    // outer loop is walking.
    std::vector<int>& ids = _hookDepth == 0 ? _hookIds : nested;
    ids.clear();
    for (auto& h : _hooks)
        if (h.phase == phase && !h.removed) ids.push_back(h.id);
    ++_hookDepth;
    size_t at = 0;
    for (int id : ids) {
        // Hooks are sorted and only appended to between sorts, so the next one is at or after the last.
        if (at >= _hooks.size() || _hooks[at].id != id)
            at = static_cast<size_t>(
                std::find_if(_hooks.begin(), _hooks.end(), [id](const Hook& h) { return h.id == id; }) -
                _hooks.begin());
        // A hook erased by a nested pass is not found, which leaves the position at the end and
        // skips it.
        if (at >= _hooks.size() || _hooks[at].removed) continue;
        auto fn = _hooks[at].fn;  // a hook may add hooks and move the vector
        Guard(*fn, "system");
        ++at;
    }
    --_hookDepth;
}

void Engine::PostToMainThread(std::function<void()> fn) {
    std::lock_guard lock(_postMutex);
    _posted.push_back(std::move(fn));
}

void Engine::ComponentBecameLive(Component& c) {
    c._liveIndex = static_cast<int>(_live.size());
    _live.push_back(&c);
    for (int list = 0; list < kListedCallbacks; ++list) {
        if (!(c._callbacks & ListedCallback(list))) continue;
        c._slots[list] = static_cast<int>(_callbackLists[list].size());
        _callbackLists[list].push_back(&c);
    }
    // A component that goes live twice before its start is queued twice; RunPendingStarts skips
    // the second entry through _started.
    if (!c._started) _pendingStart.emplace_back(&c);
}

void Engine::ReserveComponents(size_t count) {
    _live.reserve(_live.size() + count);
    _pendingStart.reserve(_pendingStart.size() + count);
}

void Engine::ComponentBecameDead(Component& c) {
    auto clear = [&](std::vector<Component*>& v, Holes& holes, int& index) {
        // The slot must still hold this component before it is cleared. With the index then set to
        // -1, a second call changes nothing.
        if (index >= 0 && index < static_cast<int>(v.size()) && v[static_cast<size_t>(index)] == &c) {
            v[static_cast<size_t>(index)] = nullptr;
            const auto at = static_cast<size_t>(index);
            // Keeps the lowest hole, where Compact begins: clearing slot 7 and then slot 3 gives
            // first = 3 and count = 2.
            holes.first = holes.count == 0 ? at : std::min(holes.first, at);
            ++holes.count;
        }
        index = -1;
    };
    clear(_live, _liveHoles, c._liveIndex);
    for (int list = 0; list < kListedCallbacks; ++list)
        clear(_callbackLists[list], _callbackHoles[list], c._slots[list]);
}

uint64_t Engine::LiveComponentCount() const {
    return static_cast<uint64_t>(std::count_if(_live.begin(), _live.end(), [](Component* c) { return c; }));
}

void Engine::RequestDestroy(Object& obj) {
    _destroyQueue.emplace_back(&obj);
}

void Engine::RunPendingStarts() {
    if (_pendingStart.empty()) return;
    // Taken out first, because a Start may make more components live; those join a fresh list and
    // start at the next call.
    auto pending = std::move(_pendingStart);
    _pendingStart.clear();
    for (auto& ref : pending) {
        Component* c = ref.Get();
        // A component that died before its start is dropped here and queued again if it becomes
        // live later.
        if (!c || c->_started || !c->_live) continue;
        // Set before the call, so a Start that throws is not repeated.
        c->_started = true;
        Guard([c] { c->Start(); }, "Start");
    }
}

void Engine::RunComponents(int list, void (Component::*fn)()) {
    std::vector<Component*>& components = _callbackLists[list];
    // The count is fixed up front: components added during the pass wait for the next one. Access
    // is by index because an append may reallocate the list.
    size_t n = components.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components[i];
        if (!c || !c->_started) continue;
        try {
            (c->*fn)();
        } catch (...) {
            Debug::LogCurrentException(c->Name());
        }
    }
}

// Spends the frame's scaled time in whole steps and carries the rest over. With a step of 0.02, a
// frame of 0.05 runs two steps and leaves 0.01; another 0.05 makes 0.06 and runs three.
void Engine::RunFixedSteps() {
    const double step = _time.fixedDeltaTime;
    _time.fixedAccumulator += _time.deltaTime;
    while (_time.fixedAccumulator + kFixedStepTolerance >= step) {
        _time.fixedAccumulator -= step;
        // A step let through by the tolerance can leave a tiny negative rest: 0.01999995 passes
        // for 0.02 and leaves -0.00000005, which becomes 0.
        if (_time.fixedAccumulator < 0) _time.fixedAccumulator = 0;
        _time.fixedElapsed += step;
        _time.inFixedStep = true;
        _phase = Phase::FixedStep;
        // Repeated in each step, so a component created in one step has started before the next
        // step's FixedUpdate.
        RunPendingStarts();
        RunHooks(Phase::FixedStep);
        RunComponents(0, &Component::FixedUpdate);
        _phase = Phase::Physics;
        RunHooks(Phase::Physics);
        _time.inFixedStep = false;
    }
}

void Engine::Tick() {
    if (!_clock) _clock = std::make_unique<SteadyClock>();
    double now = _clock->Seconds();
    // The first frame has no earlier reading and gets 0: clock readings of 10.0 and 10.016 give
    // deltas of 0 and then 0.016.
    float dt = _lastClock < 0 ? 0.0f : static_cast<float>(now - _lastClock);
    _lastClock = now;
    Tick(dt);
}

void Engine::Tick(float dt) {
    // Written as a negation so that NaN, as well as a negative delta, becomes 0.
    if (!(dt >= 0)) dt = 0;
    ++_time.frameCount;
    _phase = Phase::Input;
    // Runs before the clock values change, so input hooks see the new frame count but the previous
    // frame's delta.
    RunHooks(Phase::Input);

    float unscaled = std::min(dt, _time.maximumDeltaTime);
    _time.unscaledDeltaTime = unscaled;
    // Clamped again after scaling: with a maximum of 1/3, a dt of 0.5 gives 1/3 unscaled, and a
    // time scale of 2 still gives 1/3, not 2/3.
    _time.deltaTime = std::min(unscaled * _time.timeScale, _time.maximumDeltaTime);
    _time.unscaledElapsed += unscaled;
    _time.elapsed += _time.deltaTime;

    RunFixedSteps();

    _phase = Phase::Update;
    RunPendingStarts();
    std::vector<std::function<void()>> posted;
    {
        std::lock_guard lock(_postMutex);
        // Swapped out under the lock and run without it, so a posted function can post again
        // without deadlock; that one runs next frame.
        posted.swap(_posted);
    }
    for (auto& fn : posted) Guard(fn, "main-thread post");
    RunComponents(1, &Component::Update);
    RunHooks(Phase::Update);

    _phase = Phase::LateUpdate;
    RunComponents(2, &Component::LateUpdate);
    RunHooks(Phase::LateUpdate);

    _phase = Phase::Render;
    RunHooks(Phase::Render);

    _phase = Phase::EndOfFrame;
    // Marked objects go before the pending load is processed, and the end-of-frame hooks see the
    // result of both.
    DestroyMarked();
    _scenes->ProcessPendingLoad();
    RunHooks(Phase::EndOfFrame);
    // Must stay outside the component loops: moving entries while one runs by index would make it
    // skip components.
    Compact();
    _phase.reset();
}

void Engine::Compact() {
    auto compact = [](std::vector<Component*>& v, Holes& holes, auto slotOf) {
        // Waits until holes reach a quarter: in a list of 100, 24 holes are left alone and 25 are
        // closed up.
        if (holes.count == 0 || holes.count * 4 < v.size()) return;
        // Slots below the first hole are already right. For A, null, B, null, C, writing starts at
        // 1, B moves to 1, C to 2, and the size becomes 3; order is kept.
        size_t w = holes.first;
        for (size_t r = holes.first; r < v.size(); ++r) {
            if (!v[r]) continue;
            v[w] = v[r];
            slotOf(*v[w]) = static_cast<int>(w);
            ++w;
        }
        v.resize(w);
        holes = {};
    };
    compact(_live, _liveHoles, [](Component& c) -> int& { return c._liveIndex; });
    for (int list = 0; list < kListedCallbacks; ++list)
        compact(_callbackLists[list], _callbackHoles[list],
                [list](Component& c) -> int& { return c._slots[list]; });
}

void Engine::DestroyMarked() {
    // Callbacks may destroy more; keep going until the queue is empty.
    for (int rounds = 0; !_destroyQueue.empty() && rounds < 64; ++rounds) {
        auto queue = std::move(_destroyQueue);
        _destroyQueue.clear();
        for (auto& ref : queue) {
            Object* obj = ref.Get();
            if (!obj) continue;
            if (auto* go = dynamic_cast<GameObject*>(obj)) {
                DestroyGameObject(*go);
            } else if (auto* c = dynamic_cast<Component*>(obj)) {
                if (c->_live) {
                    c->_live = false;
                    ComponentBecameDead(*c);
                    Guard([c] { c->OnDisable(); }, "OnDisable");
                }
                // A component that never had Awake gets no OnDestroy.
                if (c->_awoken) Guard([c] { c->OnDestroy(); }, "OnDestroy");
                c->RunDestroyCallbacks();
                auto& list = c->_gameObject->_components;
                auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
                // Comes last because erasing the entry may free the component, which the calls
                // above still use.
                if (it != list.end()) list.erase(it);
            }
        }
    }
}

void Engine::DestroyGameObject(GameObject& go) {
    Ref<GameObject> self(&go);
    // Disable the whole branch first (parents before children), then OnDestroy children first.
    go._activeSelf = false;
    ++GameObject::s_hierarchyEdits;
    go.RefreshActivity();
    std::vector<GameObject*> postOrder;
    // The flag tells a first visit from the return after the children. For R with children A and
    // B, the resulting order is A, B, R.
    std::vector<std::pair<GameObject*, bool>> stack{{&go, false}};
    while (!stack.empty()) {
        auto [g, expanded] = stack.back();
        stack.pop_back();
        if (expanded) {
            postOrder.push_back(g);
            continue;
        }
        stack.push_back({g, true});
        auto& kids = g->GetTransform().Children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            stack.push_back({&(*it)->GetGameObject(), false});
    }
    // A callback may free other objects of the branch, so each is looked up again before use.
    std::vector<Ref<GameObject>> refs(postOrder.begin(), postOrder.end());
    for (auto& r : refs) {
        GameObject* g = r.Get();
        if (!g) continue;
        g->LifeHandle()->destroyRequested = true;
        // The size is read on every turn, since OnDestroy may change the component list.
        for (size_t i = 0; i < g->_components.size(); ++i) {
            Component* c = g->_components[i].get();
            c->LifeHandle()->destroyRequested = true;
            if (c->_awoken) Guard([c] { c->OnDestroy(); }, "OnDestroy");
            c->RunDestroyCallbacks();
        }
        g->RunDestroyCallbacks();
    }
    if (GameObject* g = self.Get()) FreeGameObject(g);
}

void Engine::FreeGameObject(GameObject* go) {
    // A copy, because each freed child removes itself from the parent's own list.
    auto kids = go->GetTransform().Children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) FreeGameObject(&(*it)->GetGameObject());
    if (Transform* parent = go->GetTransform().Parent()) parent->RemoveChild(&go->GetTransform());
    go->GetTransform()._parent = nullptr;
    ++GameObject::s_hierarchyEdits;
    // Anything still live here, such as a component enabled by an OnDestroy, leaves the engine's
    // lists before its memory goes; no OnDisable is sent.
    for (auto& c : go->_components)
        if (c->_live) {
            c->_live = false;
            ComponentBecameDead(*c);
        }
    Scene* scene = go->GetScene();
    auto owned = scene ? scene->Release(go) : nullptr;
    owned.reset();
}

void Engine::BroadcastLive(const std::function<void(Component&)>& fn) {
    // Unlike RunComponents, this also reaches live components that have not started. Those added
    // during the broadcast are left out.
    size_t n = _live.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = _live[i];
        if (!c) continue;
        try {
            fn(*c);
        } catch (...) {
            Debug::LogCurrentException(c->Name());
        }
    }
}

void Engine::SendApplicationFocus(bool hasFocus) {
    // Stored first, so callbacks that ask IsFocused() get the new state.
    _focused = hasFocus;
    BroadcastLive([hasFocus](Component& c) { c.OnApplicationFocus(hasFocus); });
}
void Engine::SendApplicationPause(bool paused) {
    BroadcastLive([paused](Component& c) { c.OnApplicationPause(paused); });
}
void Engine::SendApplicationQuit() {
    BroadcastLive([](Component& c) { c.OnApplicationQuit(); });
}

bool IsInLoadedScene(const GameObject& go) {
    // An object without a scene counts as not loaded.
    return go.GetScene() && go.GetScene()->IsLoaded();
}

}  // namespace engine
