// This run of the application: its start number and the levels started in it. Not saved.
#pragma once

#include <limits>

namespace game::data {

class Session {
public:
    explicit Session(int number) : _number(number >= 2 ? number : 1) {}

    int Number() const { return _number; }

    int LevelStartCount = 0;
    // Real seconds since start-up at which the current level started; the lowest float when none has.
    float LevelStartTime = std::numeric_limits<float>::lowest();

private:
    int _number;
};

}  // namespace game::data
