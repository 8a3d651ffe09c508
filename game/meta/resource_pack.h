// A resource kind with a whole-number count.
#pragma once

#include <memory>
#include <string>

#include "game/meta/i_read_only_resource_pack.h"
#include "game/meta/resource_template.h"
#include "game/meta/resource_template_asset.h"

namespace game::meta {

class ResourcePack : public IReadOnlyResourcePack {
public:
    ResourcePack() = default;
    ResourcePack(ResourceTemplate resource, int count) : _count(count), _resource(std::move(resource)) {}
    ResourcePack(std::shared_ptr<const ResourceTemplateAsset> resourceAsset, int count)
        : _count(count), _asset(std::move(resourceAsset)) {}

    // The kind through a template asset when one is attached, else the template itself.
    const ResourceTemplate& Resource() const override { return _asset ? _asset->Resource() : _resource; }
    // The saved key of a template asset; empty when the pack names its kind itself.
    const std::string& ResourceAsset() const { return _resourceAsset; }
    // Hands out the attached template asset, so that a copy can keep referring to it.
    bool HasResourceAsset(std::shared_ptr<const ResourceTemplateAsset>& asset) const {
        asset = _asset;
        return _asset != nullptr;
    }
    int Count() const override { return _count; }
    void SetCount(int count) { _count = count; }
    bool operator==(const ResourcePack& o) const { return Resource() == o.Resource() && _count == o._count; }
    // "Coins: 5".
    std::string ToString() const { return Resource().ID() + ": " + std::to_string(_count); }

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
    std::shared_ptr<const ResourceTemplateAsset> _asset;  // attached at run time, never saved
};

}  // namespace game::meta
