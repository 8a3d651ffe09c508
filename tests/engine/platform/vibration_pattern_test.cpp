// Typed vibration patterns: splitting, numbers, errors, and a trailing separator that does no harm.
#include "engine/platform/vibration_pattern.h"

#include <gtest/gtest.h>

using namespace engine::platform;

namespace {

// Checks that typed vibration text turns either into numbers or into one exact error message. Each
// table row is parsed on its own, and both the error and the values are compared with the row, so
// the wording of the messages is fixed here too. Timings are 64-bit and reject negatives, while
// amplitudes are pulled into 0 to 255.
TEST(VibrationPatternTest, Timings) {
    struct Case {
        const char* text;
        char separator;
        std::vector<int64_t> values;
        const char* error;
    } cases[] = {
        {"200", ' ', {200}, ""},
        {"0 100 50 100", ' ', {0, 100, 50, 100}, ""},
        {"0,50,100,50", ',', {0, 50, 100, 50}, ""},
        {"0, 50 , 100", ',', {0, 50, 100}, ""},
        {"0 100 ", ' ', {0, 100}, ""},   // trailing separator ignored
        {"0,100,,", ',', {0, 100}, ""},  // several trailing ones too
        {"+20 5", ' ', {20, 5}, ""},
        {"9223372036854775807", ' ', {INT64_MAX}, ""},
        {"", ' ', {}, "empty pattern"},
        {"   ", ' ', {}, "empty pattern"},
        {",", ',', {}, "empty pattern"},
        {"0  100", ' ', {}, "item 2 is empty"},  // two separators in a row
        {" 100", ' ', {}, "item 1 is empty"},
        {"0 abc 5", ' ', {}, "item 2 \"abc\" is not a whole number"},
        {"0 1.5", ' ', {}, "item 2 \"1.5\" is not a whole number"},
        {"10ms", ' ', {}, "item 1 \"10ms\" is not a whole number"},
        {"+-5", ' ', {}, "item 1 \"+-5\" is not a whole number"},
        {"+", ' ', {}, "item 1 \"+\" is not a whole number"},
        {"0 -5", ' ', {}, "item 2 \"-5\" is negative"},
        {"99999999999999999999", ' ', {}, "item 1 \"99999999999999999999\" is out of range"},
    };
    for (auto& c : cases) {
        auto r = ParseVibrationTimings(c.text, c.separator);
        EXPECT_EQ(r.error, c.error) << '"' << c.text << '"';
        // A failed parse hands back no values at all: "0 abc 5" has a good first item, yet the
        // list must be empty.
        EXPECT_EQ(r.values, c.values) << '"' << c.text << '"';
        EXPECT_EQ(r.Ok(), std::string(c.error).empty());
    }
}

// Clamping applies to numbers that can be read: 300 becomes 255 and -5 becomes 0. 4294967296 is 2
// to the power 32, too big for a 32-bit int, so it is an error and not 255.
TEST(VibrationPatternTest, AmplitudesAreClampedToTheDeviceRange) {
    struct Case {
        const char* text;
        std::vector<int> values;
        const char* error;
    } cases[] = {
        {"0 255 128", {0, 255, 128}, ""},
        {"300", {255}, ""},
        {"-5", {0}, ""},
        {"0 255 ", {0, 255}, ""},
        {"4294967296", {}, "item 1 \"4294967296\" is out of range"},  // beyond 32 bits
        {"0 x", {}, "item 2 \"x\" is not a whole number"},
        {"", {}, "empty pattern"},
    };
    for (auto& c : cases) {
        auto r = ParseVibrationAmplitudes(c.text);
        EXPECT_EQ(r.error, c.error) << c.text;
        EXPECT_EQ(r.values, c.values) << c.text;
    }
}

}  // namespace
