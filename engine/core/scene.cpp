// Scene registry and single loads at the end of the frame.
#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

// Keeps each scene's game objects in the order they were adopted and swaps scenes when a load
// falls due. LoadScene only records a request; ProcessPendingLoad later destroys the loaded scenes
// apart from the kept one, builds the new scene, then raises the events. Objects change hands
// through Release, which leaves an empty slot, and Adopt, which appends. Objects() closes those
// slots, so even reading the list can shift it, and _sceneIndex has to follow.
const std::vector<std::unique_ptr<GameObject>>& Scene::Objects() const {
    if (_holes) {
        // Objects before the first hole keep their places: only those after it are touched.
        const auto first =
            _objects.begin() + static_cast<std::ptrdiff_t>(std::min(_firstHole, _objects.size()));
        _objects.erase(std::remove(first, _objects.end(), nullptr), _objects.end());
        // Release finds an object by this index, so the shifted ones are renumbered: with slots A,
        // empty, B, C, B moves to 1 and C to 2.
        for (size_t i = _firstHole; i < _objects.size(); ++i) _objects[i]->_sceneIndex = static_cast<int>(i);
        _holes = 0;
    }
    _firstHole = _objects.size();
    return _objects;
}

std::vector<GameObject*> Scene::RootGameObjects() const {
    std::vector<GameObject*> roots;
    for (auto& go : Objects())
        if (!go->GetTransform().Parent()) roots.push_back(go.get());
    return roots;
}

std::unique_ptr<GameObject> Scene::Release(GameObject* go) {
    int index = go->_sceneIndex;
    // An object of another scene, or one already released, gives null; the pointer comparison
    // catches an index that is in range here but belongs to another scene's list.
    if (index < 0 || static_cast<size_t>(index) >= _objects.size() || _objects[index].get() != go)
        return nullptr;
    auto owned = std::move(_objects[index]);
    go->_sceneIndex = -1;
    ++_holes;
    _firstHole = std::min(_firstHole, static_cast<size_t>(index));
    return owned;
}

void Scene::Reserve(size_t count) {
    if (_holes) Objects();
    _objects.reserve(_objects.size() + count);
}

void Scene::Adopt(std::unique_ptr<GameObject> go) {
    // Levels come and go without anyone reading the list: close the holes before they outnumber the
    // objects, so the list does not grow with every level built.
    if (_holes > 64 && _holes * 2 > _objects.size()) Objects();
    go->_scene = this;
    go->_sceneIndex = static_cast<int>(_objects.size());
    _objects.push_back(std::move(go));
}

SceneManager::SceneManager(Engine& engine) : _engine(engine) {
    _active = CreateScene("Untitled");
}
SceneManager::~SceneManager() = default;

Scene* SceneManager::CreateScene(std::string name) {
    _scenes.push_back(std::unique_ptr<Scene>(new Scene(std::move(name), _nextHandle++)));
    return _scenes.back().get();
}

Scene& SceneManager::KeptScene() {
    if (!_kept) _kept = CreateScene("DontDestroyOnLoad");
    return *_kept;
}

void SceneManager::Register(std::string name, Builder builder) {
    _builders[std::move(name)] = std::move(builder);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadScene(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    if (!HasBuilder(name)) {
        Debug::LogError("Scene '" + name + "' couldn't be loaded because it has not been registered");
        op->_done = true;
        op->_progress = 1;
        return op;
    }
    // The replaced request is kept so that its operation still completes, without success, when
    // the next load is processed.
    if (_pending) _superseded.push_back(_pending->op);
    _pending = std::make_unique<Pending>(Pending{name, op});
    op->_progress = 0.9f;  // the rest happens at the end of the frame
    return op;
}

Scene* SceneManager::GetSceneByName(const std::string& name) const {
    for (auto& s : _scenes)
        if (s->_loaded && s->_name == name) return s.get();
    return nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : _scenes)
        if (s->_loaded) out.push_back(s.get());
    return out;
}

void SceneManager::DontDestroyOnLoad(GameObject& go) {
    Transform* root = go.GetTransform().Root();
    GameObject& rootGo = root->GetGameObject();
    Scene& kept = KeptScene();
    if (rootGo.GetScene() == &kept) return;
    std::vector<Transform*> stack{root};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        for (Transform* c : t->Children()) stack.push_back(c);
        GameObject& obj = t->GetGameObject();
        // Only ownership moves: the object keeps its address, so the transforms on the stack stay
        // valid.
        if (auto owned = obj.GetScene()->Release(&obj)) kept.Adopt(std::move(owned));
    }
}

void SceneManager::UnloadScene(Scene& scene) {
    // Cleared first so that lookups made during the destruction no longer find this scene.
    scene._loaded = false;
    for (GameObject* root : scene.RootGameObjects()) {
        Object::Destroy(root);
    }
    _engine.DestroyMarked();
    SceneUnloaded.Invoke(scene);
}

void SceneManager::FinishPendingLoad() {
    ProcessPendingLoad();
}

void SceneManager::ProcessPendingLoad() {
    // A load asked for while one is being made waits: one scene is built at a time.
    if (!_pending || _processing) return;
    _processing = true;
    // Emptying _pending first lets the builder ask for another load without replacing this one.
    auto pending = std::move(_pending);
    // Copied out before unloading, because a SceneUnloaded handler may add the kept scene to
    // _scenes, which would invalidate a running iteration.
    std::vector<Scene*> old;
    for (auto& s : _scenes)
        if (s->_loaded && s.get() != _kept) old.push_back(s.get());
    for (Scene* s : old) UnloadScene(*s);
    // Objects() closes the empty slots, without which a list of nothing but released objects would
    // not count as empty. A scene that still owns objects stays.
    std::erase_if(_scenes,
                  [this](auto& s) { return !s->_loaded && s->Objects().empty() && s.get() != _kept; });

    Scene* scene = CreateScene(pending->name);
    // Set before the build, so the builder already sees the new scene as active; it stays active
    // even if the builder throws.
    _active = scene;
    bool ok = Engine::Guard([&] { _builders[pending->name](*scene); }, "scene builder");
    _processing = false;
    for (auto& op : _superseded) {
        op->_progress = 1;
        op->_done = true;
        op->Completed.Invoke();
    }
    _superseded.clear();
    pending->op->_progress = 1;
    pending->op->_done = true;
    pending->op->_succeeded = ok;
    SceneLoaded.Invoke(*scene);
    pending->op->Completed.Invoke();
}

void SceneManager::DestroyAll() {
    for (auto& s : _scenes) {
        s->_loaded = false;
        for (GameObject* root : s->RootGameObjects()) Object::Destroy(root);
    }
    // Must run before _scenes is cleared, while the scenes still own the marked objects.
    _engine.DestroyMarked();
    _scenes.clear();
    _active = _kept = nullptr;
}

}  // namespace engine
