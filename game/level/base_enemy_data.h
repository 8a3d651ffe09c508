// The records of the four enemy kinds: a damage, and what each kind adds.
#pragma once

#include <memory>

#include "game/level/i_content_data.h"

namespace game::level {

// Holds the settings of each enemy kind as plain records that a content factory hands to the enemy
// it creates. The base record carries the damage, and the chasing, patrol and shooter records add
// values of their own. Where a kind has its own Fields, it visits the base's entries first and
// then its own, each under a fixed name. Copy builds a new record of the same concrete type from
// the current values, so changing the copy leaves the source as it was.
enum class MovementDirection { Vertical = 1, Horizontal = 16, Any = 17 };

class BaseEnemyData : public IContentData {
public:
    BaseEnemyData() = default;
    explicit BaseEnemyData(int damage) : Damage(damage) {}
    // Any enemy record with the same damage.
    bool Equals(const IContentData* other) const override {
        // A null or non-enemy argument makes the cast yield null, so the answer is false rather
        // than a failure.
        auto* o = dynamic_cast<const BaseEnemyData*>(other);
        return o && o->Damage == Damage;
    }
    template <class V>
    void Fields(V& v) {
        v("Damage", Damage);
    }

    int Damage = 1;
};

class DefaultEnemyData final : public BaseEnemyData {
public:
    using BaseEnemyData::BaseEnemyData;
    std::shared_ptr<IContentData> Copy() const override { return std::make_shared<DefaultEnemyData>(*this); }
};

class ChasingEnemyData final : public BaseEnemyData {
public:
    using BaseEnemyData::BaseEnemyData;
    // The copy must have this exact type: CopyAs in the factory casts it back to the factory's own
    // record type and falls back to a default record if the cast fails.
    std::shared_ptr<IContentData> Copy() const override { return std::make_shared<ChasingEnemyData>(*this); }
    float Radius() const { return _radius; }
    float Speed() const { return _speed; }
    int Delay() const { return _delay; }
    template <class V>
    void Fields(V& v) {
        BaseEnemyData::Fields(v);
        v("_radius", _radius);
        v("_speed", _speed);
        v("_delay", _delay);
    }

    float _radius = 1.2f;
    float _speed = 10.0f;
    int _delay = 200;  // milliseconds
};

class PatrolEnemyData final : public BaseEnemyData {
public:
    using BaseEnemyData::BaseEnemyData;
    std::shared_ptr<IContentData> Copy() const override { return std::make_shared<PatrolEnemyData>(*this); }
    bool Equals(const IContentData* other) const override {
        auto* o = dynamic_cast<const PatrolEnemyData*>(other);
        return o && o->_direction == _direction && o->_concreteDirection == _concreteDirection &&
               o->Speed == Speed;
    }
    MovementDirection Direction() const {
        // Any is replaced by the stored concrete choice. With _direction Any and
        // _concreteDirection Vertical the result is Vertical; with _direction Horizontal it is
        // Horizontal, whatever _concreteDirection holds.
        return _direction == MovementDirection::Any ? _concreteDirection : _direction;
    }
    MovementDirection RawDirection() const { return _direction; }
    bool isAnyDirection() const { return _direction == MovementDirection::Any; }
    static bool IsDirectionValid(MovementDirection d) {
        // Only a single axis passes; Any (17) is rejected, as is a number cast to the enum that
        // matches neither axis.
        return d == MovementDirection::Vertical || d == MovementDirection::Horizontal;
    }
    template <class V>
    void Fields(V& v) {
        BaseEnemyData::Fields(v);
        v("_direction", _direction);
        v("_concreteDirection", _concreteDirection);
        v("Delay", Delay);
        v("Speed", Speed);
    }

    MovementDirection _direction = MovementDirection::Horizontal;
    MovementDirection _concreteDirection = MovementDirection::Horizontal;
    float Delay = 0;
    float Speed = 5;
};

class ShooterEnemyData final : public BaseEnemyData {
public:
    using BaseEnemyData::BaseEnemyData;
    std::shared_ptr<IContentData> Copy() const override { return std::make_shared<ShooterEnemyData>(*this); }
    bool Equals(const IContentData* other) const override {
        auto* o = dynamic_cast<const ShooterEnemyData*>(other);
        return o && o->FireInterval == FireInterval;
    }
    template <class V>
    void Fields(V& v) {
        BaseEnemyData::Fields(v);
        v("FireInterval", FireInterval);
    }

    float FireInterval = 0;
};

}  // namespace game::level
