// A configuration record naming one resource kind, so that its id is typed in one place.
#pragma once

#include "game/meta/resource_template.h"

namespace game::meta {

class ResourceTemplateAsset {
public:
    ResourceTemplateAsset() = default;
    explicit ResourceTemplateAsset(ResourceTemplate resource) : _resource(std::move(resource)) {}

    const ResourceTemplate& Resource() const { return _resource; }

    template <class V>
    void Fields(V& v) {
        v("_resource", _resource);
    }

private:
    ResourceTemplate _resource;
};

}  // namespace game::meta
