// Creates a key.
#pragma once

#include "game/level/collectables_factory_base.h"

namespace game::level {

// Adds an object name and a copy of its own type to the shared collectables factory.
class KeysFactory final : public CollectablesFactoryBase {
public:
    // Starts from the default record when the caller has none to pass.
    KeysFactory() : KeysFactory(DefaultData()) {}
    explicit KeysFactory(std::shared_ptr<meta::CollectableResourceData> data)
        : CollectablesFactoryBase(std::move(data)) {}
    std::string PathObjectName() const override { return "Key"; }
    std::shared_ptr<BaseContentFactory<>> Copy() const override { return CopyAs<KeysFactory>(); }
};

}  // namespace game::level
