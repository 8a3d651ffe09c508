// The record of a moving block: its axis and the timing of its trips.
#pragma once

#include <memory>

#include "game/level/i_content_data.h"

namespace game::level {

// Holds the plain values of a moving block, which a visitor reaches by key through Fields. Copy
// takes over a new member by itself, but Fields and Equals list the members by hand and have to be
// extended with it.
class MovingBlockData final : public IContentData {
public:
    MovingBlockData() = default;

    std::shared_ptr<IContentData> Copy() const override { return std::make_shared<MovingBlockData>(*this); }
    bool Equals(const IContentData* other) const override {
        // The cast gives null for a null pointer or another record type, so both compare as
        // unequal; floats must match exactly.
        auto* o = dynamic_cast<const MovingBlockData*>(other);
        return o && o->_direction == _direction && o->_speed == _speed && o->_moveTime == _moveTime &&
               o->_useTime == _useTime && o->_stayTime == _stayTime;
    }
    template <class V>
    void Fields(V& v) {
        v("_direction", _direction);
        v("_speed", _speed);
        v("_moveTime", _moveTime);
        v("_useTime", _useTime);
        v("_stayTime", _stayTime);
    }
    enum class Axis { Horizontal = 0, Vertical = 1 };
    Axis Direction() const { return _direction; }
    float StayTime() const { return _stayTime; }
    bool ShowSpeed() const { return !_useTime; }

    Axis _direction = Axis::Horizontal;
    float _speed = 1.0f;
    float _moveTime = 1.0f;
    bool _useTime = false;
    float _stayTime = 1.0f;
};

}  // namespace game::level
