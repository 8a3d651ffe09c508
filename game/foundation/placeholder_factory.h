// A factory base that builds an object template and sets the instance up from one to three parameters.
#pragma once

#include <utility>

#include "engine/core/game_object.h"
#include "game/foundation/instantiate_args.h"
#include "game/foundation/template_instance.h"

namespace game::foundation {

// TValue is the component the template's root carries. Create(parameters...) asks CreateInstantiateArgs
// where to put the instance, builds it there (CreateInstance) and hands it to InitializeInstance;
// subclasses override those three to place and set up what they create.
template <class TValue, class... TParams>
class PlaceholderFactory {
    static_assert(sizeof...(TParams) >= 1 && sizeof...(TParams) <= 3, "one to three parameters");

public:
    explicit PlaceholderFactory(TemplatePtr objectTemplate) : _template(std::move(objectTemplate)) {}
    virtual ~PlaceholderFactory() = default;

    TValue& Create(TParams... parameters) {
        InstantiateArgs args = CreateInstantiateArgs(parameters...);
        TValue& instance = CreateInstance(args);
        InitializeInstance(instance, parameters...);
        return instance;
    }

    TValue& CreateInstance(const InstantiateArgs& args) {
        return CreateInstance(args.Position, args.Rotation, args.Parent.Get());
    }

    // Builds the template under the parent and puts it at the world pose.
    virtual TValue& CreateInstance(engine::Vector3 position, engine::Quaternion rotation,
                                   engine::Transform* parent = nullptr) {
        TValue& instance = InstantiateComponent<TValue>(_template, parent);
        instance.GetTransform().SetPositionAndRotation(position, rotation);
        return instance;
    }

protected:
    virtual InstantiateArgs CreateInstantiateArgs(TParams... /*parameters*/) {
        return InstantiateArgs::Default();
    }
    virtual void InitializeInstance(TValue& /*instance*/, TParams... /*parameters*/) {}

    TemplatePtr _template;
};

}  // namespace game::foundation
