// GameObject creation, activity propagation and component attachment.
#include "engine/core/game_object.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace engine {

GameObject::GameObject(std::string name, Scene* scene)
    : Object(std::move(name)), _transform(*this), _scene(scene) {}

GameObject::~GameObject() {
    // Components go first, newest first, while the object is still whole.
    while (!_components.empty()) _components.pop_back();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    Engine& e = Engine::Current();
    Scene* scene = parent ? parent->GetGameObject().GetScene() : e.Scenes().ActiveScene();
    std::unique_ptr<GameObject> go(new GameObject(std::move(name), scene));
    GameObject* raw = go.get();
    scene->Adopt(std::move(go));
    if (parent) raw->_transform.SetParent(parent, false);
    return raw;
}

void GameObject::ReserveChildren(Transform& parent, size_t count, size_t componentsEach) {
    if (Scene* scene = parent.GetGameObject().GetScene()) scene->Reserve(count);
    parent._children.reserve(parent._children.size() + count);
    Engine::Current().ReserveComponents(count * componentsEach);
}

GameObject* GameObject::CreateChild(std::string name, Transform& parent, Vector3 localPosition) {
    Scene* scene = parent.GetGameObject().GetScene();
    std::unique_ptr<GameObject> go(new GameObject(std::move(name), scene));
    GameObject* raw = go.get();
    scene->Adopt(std::move(go));
    // Nothing below a new object can be watched or cached, and with no components it has no activity to
    // refresh: linking it is all SetParent would do.
    parent.AdoptNewChild(raw->_transform, localPosition);
    return raw;
}

GameObject* GameObject::Find(std::string_view name) {
    for (Scene* s : Engine::Current().Scenes().LoadedScenes())
        for (auto& go : s->Objects())
            if (go->Name() == name && go->ActiveInHierarchy() && !go->IsDestroyRequested()) return go.get();
    return nullptr;
}

bool GameObject::ActiveInHierarchy() const {
    for (const Transform* t = &_transform; t; t = t->Parent())
        if (!t->GetGameObject()._activeSelf) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    ++s_hierarchyEdits;
    RefreshActivity();
}

void GameObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (Transform* c : _transform.Children()) c->GetGameObject().SetLayerRecursively(layer);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    c->_gameObject = this;
    c->SetName(Name());
    _components.push_back(std::move(c));
    RefreshComponents();  // a new component changes nothing below this object
}

void GameObject::RefreshActivity() {
    RefreshComponents();
    auto children = _transform.Children();
    for (Transform* child : children) child->GetGameObject().RefreshActivity();
}

void GameObject::RefreshComponents() {
    Engine& engine = Engine::Current();
    // Read again after a callback that changed some object's activity or parent (it may be this one's).
    uint64_t edits = s_hierarchyEdits;
    bool inHierarchy = ActiveInHierarchy();
    auto reread = [&] {
        if (s_hierarchyEdits == edits) return;
        edits = s_hierarchyEdits;
        inHierarchy = ActiveInHierarchy();
    };
    // Index loop: callbacks may add components to this object.
    for (size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i].get();
        bool active = inHierarchy && !c->IsDestroyRequested();
        if (active && !c->_awoken) {
            c->_awoken = true;
            Engine::Guard([c] { c->Awake(); }, "Awake");
            reread();
            active = inHierarchy && !c->IsDestroyRequested();
        }
        bool live = active && c->_enabled;
        if (live && !c->_live) {
            c->_live = true;
            engine.ComponentBecameLive(*c);
            Engine::Guard([c] { c->OnEnable(); }, "OnEnable");
            reread();
        } else if (!live && c->_live) {
            c->_live = false;
            engine.ComponentBecameDead(*c);
            Engine::Guard([c] { c->OnDisable(); }, "OnDisable");
            reread();
        }
    }
}

}  // namespace engine
