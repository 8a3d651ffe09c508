// The engine-wide injection context: the root container, and the scene contexts it starts.
#pragma once

#include <vector>

#include "engine/core/engine.h"
#include "engine/di/container.h"

namespace engine::di {

class SceneContext;

// Parent of every scene container. Runs a scene's contexts once its builder has finished (the scene
// manager's SceneLoaded), before any of its components starts.
class ProjectContext final : public EngineService {
public:
    ProjectContext();
    ~ProjectContext() override;

    Container& GetContainer() { return _container; }

    // Internal: called by SceneContext.
    void Register(SceneContext& context);
    SceneContext* FindFor(const GameObject& go);

private:
    void OnSceneLoaded(Scene& scene);

    Engine* _engine;
    EventHandlerId _loadedHandler = 0;
    Container _container;
    std::vector<Ref<SceneContext>> _contexts;
};

}  // namespace engine::di
