// Scenes: named sets of objects built by registered builders, loaded single or kept across loads.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/game_object.h"

namespace engine {

class Scene {
public:
    const std::string& Name() const { return _name; }
    bool IsLoaded() const { return _loaded; }
    int Handle() const { return _handle; }
    std::vector<GameObject*> RootGameObjects() const;
    // Every object of the scene in creation order (re-parented arrivals at the end).
    const std::vector<std::unique_ptr<GameObject>>& Objects() const;

    // Internal: ownership moves between scenes when objects are re-parented or kept across loads.
    std::unique_ptr<GameObject> Release(GameObject* go);
    void Adopt(std::unique_ptr<GameObject> go);
    // Room for count more objects (after closing the holes, which the new ones would otherwise follow).
    void Reserve(size_t count);

private:
    friend class Engine;
    friend class SceneManager;
    Scene(std::string name, int handle) : _name(std::move(name)), _handle(handle) {}

    std::string _name;
    int _handle;
    bool _loaded = true;
    // Release leaves a hole (so freeing a big level stays linear); holes are closed on the next read.
    mutable std::vector<std::unique_ptr<GameObject>> _objects;
    mutable size_t _holes = 0;
    mutable size_t _firstHole = 0;  // no hole lies before this index
};

// Progress and completion of a scene load.
class AsyncOperation {
public:
    float Progress() const { return _progress; }
    bool IsDone() const { return _done; }
    // False when the scene was unknown or its builder threw.
    bool Succeeded() const { return _succeeded; }
    Event<> Completed;

private:
    friend class SceneManager;
    float _progress = 0;
    bool _done = false;
    bool _succeeded = false;
};

class SceneManager {
public:
    ~SceneManager();
    using Builder = std::function<void(Scene&)>;

    void Register(std::string name, Builder builder);
    bool HasBuilder(const std::string& name) const { return _builders.count(name) != 0; }
    // Single load: at the end of this frame every loaded scene goes (except the kept-across-loads one),
    // then the new scene is built and becomes active. A later request in the same frame wins.
    std::shared_ptr<AsyncOperation> LoadScene(const std::string& name);
    // Makes the requested load take effect now instead of at the end of the frame, for a start with nothing
    // to show meanwhile: before the first frame, or with no loading screen. Inside a frame the scenes that go
    // take the objects whose code is running with them: after the call such code touches only its locals.
    // A load asked for while the new scene is being built waits for the end of a frame.
    void FinishPendingLoad();
    Scene* ActiveScene() const { return _active; }
    Scene* GetSceneByName(const std::string& name) const;
    std::vector<Scene*> LoadedScenes() const;
    // Moves the object's root to the scene kept across loads.
    void DontDestroyOnLoad(GameObject& go);
    bool IsLoadPending() const { return static_cast<bool>(_pending); }

    Event<Scene&> SceneLoaded;
    Event<Scene&> SceneUnloaded;

private:
    friend class Engine;
    explicit SceneManager(class Engine& engine);
    Scene* CreateScene(std::string name);
    Scene& KeptScene();
    // Runs at the end of the frame.
    void ProcessPendingLoad();
    void UnloadScene(Scene& scene);
    void DestroyAll();

    class Engine& _engine;
    std::map<std::string, Builder> _builders;
    std::vector<std::unique_ptr<Scene>> _scenes;
    Scene* _active = nullptr;
    Scene* _kept = nullptr;
    int _nextHandle = 1;
    struct Pending {
        std::string name;
        std::shared_ptr<AsyncOperation> op;
    };
    std::unique_ptr<Pending> _pending;
    bool _processing = false;
    std::vector<std::shared_ptr<AsyncOperation>> _superseded;
};

}  // namespace engine
