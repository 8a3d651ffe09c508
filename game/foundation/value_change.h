// One change of a counted quantity (a resource or booster id and an amount), identified by its token.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace game::foundation {

// Two changes are the same change when their tokens are, whatever their id and value. Fresh tokens
// come from a counter, so two changes made in one run never collide.
class ValueChange {
public:
    ValueChange(std::string id, float value);
    ValueChange(std::string id, float value, int64_t token)
        : _token(token), _id(std::move(id)), _value(value) {}

    int64_t Token() const { return _token; }
    const std::string& ID() const { return _id; }
    float Value() const { return _value; }

    // The same change undone: same id and token, value negated.
    ValueChange InverseValue() const { return ValueChange(_id, -_value, _token); }
    // "ID:coin; V:5".
    std::string ToString() const;

    bool operator==(const ValueChange& other) const { return _token == other._token; }

private:
    int64_t _token;
    std::string _id;
    float _value;
};

}  // namespace game::foundation

template <>
struct std::hash<game::foundation::ValueChange> {
    size_t operator()(const game::foundation::ValueChange& c) const noexcept {
        return std::hash<int64_t>()(c.Token());
    }
};
