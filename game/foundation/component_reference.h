// A typed reference to an object template by address, whose instances' root carries a component T.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/assets/asset_catalogue.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace game::foundation {

// Templates are builders here, so a component exists only on instances: loading gives the template
// itself, and validation looks at an instance. The asynchronous operations complete like the
// catalogue's (when the call returns); an instance whose root has no T is destroyed and its operation
// fails, naming the address.
template <class T>
class ComponentReference {
public:
    explicit ComponentReference(std::string guid) : _guid(std::move(guid)) {}
    const std::string& AssetGUID() const { return _guid; }

    // Built under parent, then put at the world pose.
    engine::assets::AssetHandle<engine::Ref<T>> InstantiateAsync(engine::Vector3 position,
                                                                 engine::Quaternion rotation,
                                                                 engine::Transform* parent = nullptr) const {
        return Chain(Catalogue().Instantiate(_guid, parent), [position, rotation](engine::GameObject& made) {
            made.GetTransform().SetPositionAndRotation(position, rotation);
        });
    }
    // Built under parent; with instantiateInWorldSpace the template's own pose is kept as the world pose
    // instead of being taken in the parent's space.
    engine::assets::AssetHandle<engine::Ref<T>> InstantiateAsync(engine::Transform* parent = nullptr,
                                                                 bool instantiateInWorldSpace = false) const {
        return Chain(Catalogue().Instantiate(_guid, parent),
                     [instantiateInWorldSpace](engine::GameObject& made) {
                         if (!instantiateInWorldSpace) return;
                         engine::Transform& t = made.GetTransform();
                         t.SetPositionAndRotation(t.LocalPosition(), t.LocalRotation());
                     });
    }
    engine::assets::AssetHandle<engine::assets::AssetCatalogue::TemplatePtr> LoadAssetAsync() const {
        return Catalogue().LoadTemplate(_guid);
    }

    // Whether the object is an instance of a template whose root carries T.
    bool ValidateAsset(const engine::GameObject& obj) const { return obj.GetComponent<T>() != nullptr; }
    bool ValidateAsset(const std::string& /*path*/) const { return false; }

    // Destroys the instance the operation made, when it still exists.
    void ReleaseInstance(const engine::assets::AssetHandle<engine::Ref<T>>& op) const {
        if (!op.Succeeded()) return;
        if (T* component = op.Result().Get()) engine::Object::Destroy(component->GetGameObject());
    }

private:
    static engine::assets::AssetCatalogue& Catalogue() {
        return engine::Engine::Current().Service<engine::assets::AssetCatalogue>();
    }

    // The instance's T as a completed handle of its own.
    static engine::assets::AssetHandle<engine::Ref<T>> Chain(
        const engine::assets::AssetHandle<engine::Ref<engine::GameObject>>& made,
        std::function<void(engine::GameObject&)> place) {
        auto result = engine::assets::AssetHandle<engine::Ref<T>>::Begin(made.Key());
        made.OnCompleted([result, place = std::move(place)](const auto& op) {
            if (!op.Succeeded()) return result.Fail(op.Error());
            engine::GameObject* go = op.Result().Get();
            if (!go) return result.Fail("the instance of '" + op.Key() + "' is gone");
            place(*go);
            if (T* component = go->GetComponent<T>()) return result.Succeed(engine::Ref<T>(component));
            engine::Object::Destroy(*go);
            result.Fail("template '" + op.Key() + "' has no component of the requested type on its root");
        });
        return result;
    }

    std::string _guid;
};

}  // namespace game::foundation
