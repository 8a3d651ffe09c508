// The engine: owns scenes, clocks and the per-engine services, and runs one frame per Tick().
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/hook_slots.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace engine {

// Base for per-engine services created on demand by Engine::Service<T>().
class EngineService {
public:
    virtual ~EngineService() = default;
};

struct EngineOptions {
    bool headless = true;
    // Real clock for Tick(); tests leave it empty and use Tick(dt).
    std::unique_ptr<IClock> clock;
    uint64_t randomSeed = 12345;
    float maximumDeltaTime = 1.0f / 3.0f;
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    // One frame, real time since the previous frame (clamped to the maximum delta).
    void Tick();
    // One frame of exactly dt seconds of unscaled time (clamped to the maximum delta).
    void Tick(float dt);
    void RunFrames(int frames, float dt) {
        for (int i = 0; i < frames; ++i) Tick(dt);
    }

    // The phase of the frame running now; empty between frames. Components' Start, FixedUpdate, Update and
    // LateUpdate count as the phase whose hooks follow them.
    std::optional<Phase> CurrentPhase() const { return _phase; }

    SceneManager& Scenes() { return *_scenes; }
    TimeState& GetTime() { return _time; }
    bool IsHeadless() const { return _headless; }

    // Per-engine singleton of type T (derived from EngineService), created on first use. Services are
    // destroyed after the scenes, in reverse order of creation.
    template <class T>
    T& Service() {
        auto it = _services.find(typeid(T));
        if (it != _services.end()) return static_cast<T&>(*it->second);
        auto s = std::make_unique<T>();
        T& ref = *s;
        _services.emplace(typeid(T), s.get());
        _serviceOrder.push_back(std::move(s));
        return ref;
    }
    template <class T>
    T* FindService() {
        auto it = _services.find(typeid(T));
        return it == _services.end() ? nullptr : static_cast<T*>(it->second);
    }

    // Registers a hook in its slot (engine/core/hook_slots.h names them all); within a phase lower order
    // runs first, then registration order. A hook added while its phase runs first runs in the next pass.
    // Returns an id for RemoveHook.
    int AddHook(HookSlot slot, std::function<void()> fn);
    void RemoveHook(int id);
    // Whether a frame is running: from the start of Tick to its end.
    bool IsInFrame() const { return _phase.has_value(); }

    // Thread-safe: runs fn on the main thread during the next Update.
    void PostToMainThread(std::function<void()> fn);

    // Sends the notifications to every live component of the loaded scenes.
    void SendApplicationFocus(bool hasFocus);
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();
    bool IsFocused() const { return _focused; }

    // Runs fn, logging any exception as an exception line; returns false when it threw.
    // A template, so a lambda is called as it is, never wrapped (and allocated) as a std::function.
    template <class F>
    static bool Guard(F&& fn, const char* context = nullptr) {
        try {
            fn();
            return true;
        } catch (...) {
            LogGuardedException(context);
            return false;
        }
    }

    // Internal bookkeeping used by GameObject and Component.
    void ComponentBecameLive(Component& c);
    void ComponentBecameDead(Component& c);
    void RequestDestroy(Object& obj);
    // Room for count more live components that have not started.
    void ReserveComponents(size_t count);
    uint64_t LiveComponentCount() const;
    // Live components that take trigger stays (null slots until the end of the frame): the physics world
    // sends stays only to the pairs they hear of.
    const std::vector<Component*>& LiveTriggerStayListeners() const { return _callbackLists[3]; }

private:
    struct Hook {
        int id;
        Phase phase;
        int order;
        uint64_t seq;
        std::shared_ptr<const std::function<void()>> fn;  // shared: a running hook's copy costs nothing
        bool removed = false;
    };
    static void LogGuardedException(const char* context);
    void RunHooks(Phase phase);
    void RunPendingStarts();
    void RunComponents(int list, void (Component::*fn)());
    void RunFixedSteps();
    void DestroyMarked();
    void DestroyGameObject(GameObject& go);
    void FreeGameObject(GameObject* go);
    void Compact();
    void BroadcastLive(const std::function<void(Component&)>& fn);

    bool _headless;
    std::optional<Phase> _phase;
    std::unique_ptr<IClock> _clock;
    double _lastClock = -1;
    TimeState _time;
    bool _focused = true;

    std::unique_ptr<SceneManager> _scenes;
    std::unordered_map<std::type_index, EngineService*> _services;
    std::vector<std::unique_ptr<EngineService>> _serviceOrder;

    std::vector<Hook> _hooks;   // kept sorted by (phase, order, seq)
    std::vector<int> _hookIds;  // the running pass's snapshot (reused: hooks never run nested)
    int _hookDepth = 0;
    int _nextHookId = 1;
    uint64_t _hookSeq = 0;
    bool _hooksDirty = false;

    // Live components, and those of them with each listed callback (FixedUpdate, Update, LateUpdate,
    // TriggerStay). A dead component leaves a null slot; at the end of a frame a list is closed up from its
    // first hole once its holes make a quarter of it, so one component going does not make the engine
    // touch every component listed after it.
    static constexpr int kListedCallbacks = 4;
    static constexpr uint8_t ListedCallback(int list) {
        constexpr uint8_t bits[kListedCallbacks] = {Component::kFixedUpdate, Component::kUpdate,
                                                    Component::kLateUpdate, Component::kTriggerStay};
        return bits[list];
    }
    std::vector<Component*> _live;
    std::vector<Component*> _callbackLists[kListedCallbacks];
    struct Holes {
        size_t count = 0;
        size_t first = 0;  // the lowest null slot, while count > 0
    };
    Holes _liveHoles;
    Holes _callbackHoles[kListedCallbacks];
    std::vector<Ref<Component>> _pendingStart;
    std::vector<Ref<Object>> _destroyQueue;

    std::mutex _postMutex;
    std::vector<std::function<void()>> _posted;

    Engine* _previous = nullptr;
    friend class SceneManager;
};

// First active, enabled component of type T in the loaded scenes, or null.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    for (Scene* s : Engine::Current().Scenes().LoadedScenes())
        for (auto& go : s->Objects()) {
            if (go->IsDestroyRequested() || (!includeInactive && !go->ActiveInHierarchy())) continue;
            for (auto& c : go->Components())
                if (auto* t = dynamic_cast<T*>(c.get()))
                    if (!c->IsDestroyRequested() && (includeInactive || c->Enabled())) return t;
        }
    return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (Scene* s : Engine::Current().Scenes().LoadedScenes())
        for (auto& go : s->Objects()) {
            if (go->IsDestroyRequested() || (!includeInactive && !go->ActiveInHierarchy())) continue;
            for (auto& c : go->Components())
                if (auto* t = dynamic_cast<T*>(c.get()))
                    if (!c->IsDestroyRequested() && (includeInactive || c->Enabled())) out.push_back(t);
        }
    return out;
}

// Whether the object belongs to a loaded scene (the kept-across-loads scene counts).
bool IsInLoadedScene(const GameObject& go);

}  // namespace engine
