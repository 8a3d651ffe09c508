// The engine-wide injection context and the start of scene contexts.
#include "engine/di/project_context.h"

#include "engine/di/scene_context.h"

namespace engine::di {

// Keeps the root container and Refs to the scene contexts that registered themselves, and runs a
// scene's contexts when the scene manager reports it loaded. The load handler captures this, so
// the destructor removes it before it disposes the container.
ProjectContext::ProjectContext() : _engine(&Engine::Current()) {
    _loadedHandler = _engine->Scenes().SceneLoaded.Add([this](Scene& scene) { OnSceneLoaded(scene); });
}

ProjectContext::~ProjectContext() {
    _engine->Scenes().SceneLoaded.Remove(_loadedHandler);
    _container.Dispose();
}

void ProjectContext::Register(SceneContext& context) {
    std::erase_if(_contexts, [](const Ref<SceneContext>& c) { return !c.IsAlive(); });
    _contexts.emplace_back(&context);
}

SceneContext* ProjectContext::FindFor(const GameObject& go) {
    for (auto& c : _contexts)
        if (c.IsUsable() && c->GetGameObject().GetScene() == go.GetScene()) return c.Get();
    return nullptr;
}

void ProjectContext::OnSceneLoaded(Scene& scene) {
    // Loops over a copy, since running a context executes installers, and one that registers
    // another context would change the vector.
    auto contexts = _contexts;
    for (auto& c : contexts)
        if (c.IsUsable() && c->GetGameObject().GetScene() == &scene && !c->HasRun())
            Engine::Guard([&] { c->Run(); }, "scene context");
}

}  // namespace engine::di
