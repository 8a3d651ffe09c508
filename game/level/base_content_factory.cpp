// Creation, initialisation, blocking and clearing shared by every content factory.
#include "game/level/base_content_factory.h"

#include "engine/assets/asset_catalogue.h"
#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "game/data/setting.h"
#include "game/level/cell_behaviour.h"

namespace game::level {

// Makes, adopts and removes the one content object that a factory holds in currentObj. Create
// builds a template address from the path parts and the setting, waits for the instance, places it
// under the parent and runs the OnObjectCreated and Handle hooks. InitObject then starts the
// content's own set-up, taking over a child already in the cell if nothing was created. Clear lets
// go of the object, and Create calls it before and after its wait.
std::string BaseContentFactory<>::ObstaclePath() const {
    return PathRoot() + "/" + PathCategory() + "/" + PathObjectName() +
           std::string(engine::assets::AssetCatalogue::TemplateSuffix);
}

std::string BaseContentFactory<>::AddressFor(const data::Setting* setting) const {
    std::string address = ObstaclePath();
    const std::string name = GetSettingName(setting);
    // The search goes on behind the inserted name, so a name that itself contains {0} cannot loop
    // forever. With the name Red, Wall_{0} becomes Wall_Red.
    for (size_t at = address.find("{0}"); at != std::string::npos; at = address.find("{0}", at + name.size()))
        address.replace(at, 3, name);
    return address;
}

bool BaseContentFactory<>::IsBlock() const {
    BaseContentBehaviour<>* obj = currentObj.Get();
    return obj && obj->IsBlock();
}

engine::tasks::Task<void> BaseContentFactory<>::Create(const data::Setting* setting,
                                                       engine::Transform& parent) {
    // The factory stays alive while its creation runs, whoever else lets go of it.
    std::shared_ptr<BaseContentFactory<>> keep = weak_from_this().lock();
    // The old content goes before the load starts, so a failed load leaves the factory empty.
    Clear();
    const std::string address = AddressFor(setting);
    auto handle =
        engine::Engine::Current().Service<engine::assets::AssetCatalogue>().Instantiate(address, &parent);
    auto done = co_await handle.Task();
    if (!done.Succeeded()) throw TemplateError(done.Error());
    // The instance may have been destroyed between the end of the load and this point.
    engine::GameObject* instance = done.Result().Get();
    if (!instance) throw TemplateError("Object template " + address + ": the instance is gone");
    auto* content = instance->GetComponent<BaseContentBehaviour<>>();
    if (!content) {
        // The instance is already under the parent, so it has to be destroyed before throwing or
        // it would stay in the cell.
        engine::Object::Destroy(instance);
        throw TemplateError("Object template has no content component: " + address);
    }
    // If two calls overlap, both pass the first Clear with nothing to remove; this one makes the
    // later finisher replace the earlier one's object.
    Clear();  // a second Create that finished first
    currentObj = content;
    engine::Transform& t = instance->GetTransform();
    t.SetLocalPosition(engine::Vector3::Zero());
    t.SetLocalEulerAngles({0, 0, rotation});
    try {
        OnObjectCreated(*instance);
        Handle();
    } catch (const std::exception& e) {
        // A hook that throws must not leave a half-prepared object behind, so the instance and the
        // reference both go, and the error is passed on with the address added.
        engine::Object::Destroy(instance);
        currentObj.Reset();
        throw TemplateError("Object template " + address + ": " + e.what());
    }
}

engine::tasks::Task<void> BaseContentFactory<>::InitObject(LevelBehaviour& level, GridBehaviour& grid,
                                                           CellBehaviour& cell) {
    // Content that already sits in the cell is adopted from the first child only, and its position
    // and rotation stay as they are.
    if (!currentObj) {
        engine::Transform& t = cell.GetTransform();
        if (t.ChildCount() > 0) {
            engine::GameObject& child = t.GetChild(0)->GetGameObject();
            if (auto* content = child.GetComponent<BaseContentBehaviour<>>()) {
                currentObj = content;
                OnObjectCreated(child);
            }
        }
    }
    BaseContentBehaviour<>* obj = currentObj.Get();
    // This is not a coroutine, so the exception leaves at the call itself and not when the task is
    // awaited.
    if (!obj) throw std::runtime_error("No content object to initialise at " + ObstaclePath());
    return obj->Init(level, grid, cell);
}

void BaseContentFactory<>::Clear() {
    if (BaseContentBehaviour<>* obj = currentObj.Get()) {
        engine::GameObject& go = obj->GetGameObject();
        // Outside a loaded scene the object is not destroyed here; only the reference is dropped.
        if (engine::IsInLoadedScene(go)) engine::Object::Destroy(&go);
    }
    currentObj.Reset();
}

// This check can change state: with no current object it adopts the content of the cell's first
// child. An empty cell, a child without a content component or missing data gives false.
bool BaseContentFactory<>::IsValid(CellBehaviour& cell) {
    engine::Transform& t = cell.GetTransform();
    if (!currentObj) {
        if (t.ChildCount() == 0) return false;
        currentObj = t.GetChild(0)->GetGameObject().GetComponent<BaseContentBehaviour<>>();
    }
    return currentObj && Data() != nullptr;
}

}  // namespace game::level
