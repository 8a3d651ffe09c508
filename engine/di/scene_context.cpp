// Scene contexts: installing, eager singles, injection of the scene's components, disposal.
#include "engine/di/scene_context.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/di/project_context.h"

namespace engine::di {

// Registers the context with the project context on Awake, collects installers as callables, and
// on Run gives them a container whose parent is the project's. Run then creates the eager singles
// and injects the scene's objects, in that order. Installers added after Run are stored but not
// called.
void SceneContext::Awake() {
    Engine::Current().Service<ProjectContext>().Register(*this);
}

void SceneContext::OnDestroy() {
    if (_container) _container->Dispose();
}

void SceneContext::AddInstaller(MonoInstaller& installer) {
    Ref<MonoInstaller> ref(&installer);
    _installers.push_back([ref](Container& c) {
        if (ref.IsUsable()) ref->InstallBindings(c);
    });
}

void SceneContext::AddInstaller(std::shared_ptr<IInstaller> installer) {
    _installers.push_back([installer](Container& c) { installer->InstallBindings(c); });
}

Container& SceneContext::GetContainer() {
    if (!_container)
        _container = std::make_unique<Container>(&Engine::Current().Service<ProjectContext>().GetContainer());
    return *_container;
}

void SceneContext::Run() {
    if (_ran) return;
    // Set before the installers run, so a nested Run from one of them returns at once.
    _ran = true;
    Container& c = GetContainer();
    for (auto& install : _installers) install(c);
    c.ResolveNonLazy();
    if (Scene* scene = GetGameObject().GetScene()) {
        // Injection can run code that adds or destroys objects, so the loop works on a snapshot
        // and checks each entry.
        std::vector<Ref<GameObject>> objects;
        for (auto& go : scene->Objects()) objects.emplace_back(go.get());
        for (auto& go : objects)
            if (go.IsUsable()) c.InjectGameObject(*go, false);
    }
}

SceneContext* SceneContext::For(const GameObject& go) {
    if (!Engine::HasCurrent()) return nullptr;
    auto* project = Engine::Current().FindService<ProjectContext>();
    return project ? project->FindFor(go) : nullptr;
}

}  // namespace engine::di
