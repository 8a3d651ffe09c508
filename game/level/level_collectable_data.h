// The record of a star, berry or sphere: its kind, berry kind and value.
#pragma once

#include <memory>

#include "game/level/i_content_data.h"

namespace game::level {

// Describes what a collectable cell item is: a type, a berry type and a value, with the Create
// functions giving the starting records. The berry type matters just for berries, yet it is
// stored, copied, compared and serialised whatever the type is. The fields are open and hold raw
// data, so code that wants the effective worth should ask Value and HasSubType, which apply the
// per-type rules.
enum class LevelCollectableType { Default = 0, Star = 1, Berry = 2 };
enum class BerryCollectableType { None = 0, Cherry = 1, Candy = 2, Apple = 3, Strawberry = 4 };

class LevelCollectableData final : public IContentData {
public:
    LevelCollectableData() = default;
    // Leaves _berryType at its initialiser, Cherry, whatever the type.
    LevelCollectableData(LevelCollectableType type, int value) : _type(type), _value(value) {}
    LevelCollectableData(LevelCollectableType type, BerryCollectableType berryType, int value)
        : _type(type), _berryType(berryType), _value(value) {}
    static std::shared_ptr<LevelCollectableData> CreateDefault() {
        return std::make_shared<LevelCollectableData>(LevelCollectableType::Default, 1);
    }
    static std::shared_ptr<LevelCollectableData> CreateStar() {
        return std::make_shared<LevelCollectableData>(LevelCollectableType::Star, 0);
    }
    static std::shared_ptr<LevelCollectableData> CreateBerry() {
        return std::make_shared<LevelCollectableData>(LevelCollectableType::Berry,
                                                      BerryCollectableType::Cherry, 3);
    }
    std::shared_ptr<IContentData> Copy() const override {
        return std::make_shared<LevelCollectableData>(*this);
    }
    // Compares the raw fields: two stars storing 0 and 5 differ, though Value() is 0 for both.
    // Null or another record type gives false.
    bool Equals(const IContentData* other) const override {
        auto* o = dynamic_cast<const LevelCollectableData*>(other);
        return o && o->_type == _type && o->_berryType == _berryType && o->_value == _value;
    }
    // The keys are the names in saved levels.
    template <class V>
    void Fields(V& v) {
        v("_type", _type);
        v("_berryType", _berryType);
        v("_value", _value);
    }
    LevelCollectableType Type() const { return _type; }
    BerryCollectableType SubType() const { return _berryType; }
    int Value() const { return _type == LevelCollectableType::Star ? 0 : _value; }
    bool HasSubType() const { return _type == LevelCollectableType::Berry; }
    bool IsBerry() const { return HasSubType(); }

    LevelCollectableType _type = LevelCollectableType::Default;
    BerryCollectableType _berryType = BerryCollectableType::Cherry;
    int _value = 1;
};

}  // namespace game::level
