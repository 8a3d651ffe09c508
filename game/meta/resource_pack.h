// A resource kind with a whole-number count.
#pragma once

#include <string>

#include "game/meta/resource_template.h"

namespace game::meta {

class ResourcePack {
public:
    ResourcePack() = default;
    ResourcePack(ResourceTemplate resource, int count) : _count(count), _resource(std::move(resource)) {}

    // The kind through a template asset's address when one is set, else the template itself.
    const ResourceTemplate& Resource() const { return _resource; }
    const std::string& ResourceAsset() const { return _resourceAsset; }
    int Count() const { return _count; }
    void SetCount(int count) { _count = count; }
    bool operator==(const ResourcePack& o) const { return Resource() == o.Resource() && _count == o._count; }

    template <class V>
    void Fields(V& v) {
        v("_resourceAsset", _resourceAsset);
        v("_count", _count);
        v("_resource", _resource);
    }

private:
    std::string _resourceAsset;
    int _count = 0;
    ResourceTemplate _resource;
};

}  // namespace game::meta
