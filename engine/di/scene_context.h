// A scene's injection context: its container, built by the scene's installers, under the project's.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/di/container.h"
#include "engine/di/installer.h"

namespace engine::di {

// Put one on an object of the scene and add the installers while building the scene. When the scene
// has loaded the context runs: the installers bind in the order added, the eager singles are made,
// then every IInjectable component of the scene is injected. The container is disposed (its disposable
// singles with it) when the context's object goes, which unloading the scene does.
class SceneContext final : public Component {
public:
    void AddInstaller(MonoInstaller& installer);
    void AddInstaller(std::shared_ptr<IInstaller> installer);

    // Runs now (a scene built outside the scene manager, tests); a second call does nothing.
    void Run();
    bool HasRun() const { return _ran; }
    Container& GetContainer();

    // The context of the object's scene, or null when that scene has none.
    static SceneContext* For(const GameObject& go);
    static SceneContext* For(const Component& c) { return For(c.GetGameObject()); }

    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<std::function<void(Container&)>> _installers;
    std::unique_ptr<Container> _container;
    bool _ran = false;
};

}  // namespace engine::di
