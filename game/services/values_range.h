// An inclusive range of whole numbers used to report times and frame rates as coarse buckets.
#pragma once

#include <string>

namespace game::services {

class ValuesRange {
public:
    // Throws std::invalid_argument("max less then min") when max < min.
    ValuesRange(int min, int max);

    int Min() const { return _min; }
    int Max() const { return _max; }
    bool Contains(int value) const { return _min <= value && value <= _max; }
    // An empty range (Min == Max) or 0-0 is not used for a bucket.
    bool IsValid() const { return _min != _max && !(_min == 0 && _max == 0); }
    // "11-15"
    std::string ToString() const;

private:
    int _min;
    int _max;
};

}  // namespace game::services
