// The record of a resource pickup in a level: what it gives, and whether it is a locked chest.
#pragma once

#include <memory>
#include <string>

#include "engine/serial/serial_error.h"
#include "game/level/i_content_data.h"
#include "game/meta/resource_pack.h"

namespace game::meta {

// Holds what a pickup gives and, for a chest, its lock and price in keys. The constructor chosen
// decides the lock: a pack alone makes an open pickup, a pack with a price makes a locked one.
// When a record is read from data, Fields fills the members and AfterRead then rejects negative
// numbers.
class CollectableResourceData final : public level::IContentData {
public:
    CollectableResourceData() = default;
    explicit CollectableResourceData(ResourcePack pack) : _pack(std::move(pack)) {}
    CollectableResourceData(ResourcePack pack, int openPrice)
        : _pack(std::move(pack)), _isLokced(true), _keysPriceToOpen(openPrice) {}

    const ResourcePack& Pack() const { return _pack; }
    bool IsLokced() const { return _isLokced; }
    int KeysPriceToOpen() const { return _keysPriceToOpen; }

    std::shared_ptr<level::IContentData> Copy() const override {
        // The constructor with a price always sets the lock, so an open record has to be copied
        // through the other one.
        if (_isLokced) return std::make_shared<CollectableResourceData>(_pack, _keysPriceToOpen);
        return std::make_shared<CollectableResourceData>(_pack);
    }
    bool Equals(const level::IContentData* other) const override {
        auto* o = dynamic_cast<const CollectableResourceData*>(other);
        // A null pointer or a record of another type fails the cast and compares as unequal.
        return o && o->_isLokced == _isLokced && o->_pack == _pack;
    }
    template <class V>
    void Fields(V& v) {
        v("_pack", _pack);
        v("_isLokced", _isLokced);
        v("_keysPriceToOpen", _keysPriceToOpen);
    }
    void AfterRead(engine::serial::SerialContext& ctx) {
        // Zero passes this test and the one for the price; -1 fails either. The constructors make
        // no such check, so it covers only records that are read.
        if (_pack.Count() < 0)
            ctx.Fail("_pack: the count cannot be negative, got " + std::to_string(_pack.Count()));
        if (_keysPriceToOpen < 0)
            ctx.Fail("_keysPriceToOpen: cannot be negative, got " + std::to_string(_keysPriceToOpen));
    }

private:
    ResourcePack _pack;
    bool _isLokced = false;
    int _keysPriceToOpen = 1;
};

}  // namespace game::meta
