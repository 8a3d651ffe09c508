// Reads vibration patterns typed as text.
#include "engine/platform/vibration_pattern.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

namespace engine::platform {

namespace {

// Turns typed text into numbers: the text is split at the separator, each item is trimmed and
// parsed, and the result is then checked or clamped for its use. The first bad item stops the
// work, and both public parsers then empty the values, so a caller gets either a whole pattern or
// an error. The split items are views into the caller's text, which must outlive them.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Parses every item as a whole number of type T; fills error with the first failure.
template <class T>
bool ParseItems(std::string_view text, char separator, std::vector<T>& out, std::string& error) {
    auto items = SplitPattern(text, separator);
    if (items.empty()) {
        error = "empty pattern";
        return false;
    }
    for (size_t i = 0; i < items.size(); ++i) {
        std::string_view item = items[i];
        if (item.empty()) {
            error = fmt::format("item {} is empty", i + 1);
            return false;
        }
        // from_chars accepts a leading minus but no plus, so the plus is cut off by hand; without
        // the double sign test below, "+-5" would then pass as -5.
        bool plus = item.front() == '+';
        std::string_view digits = plus ? item.substr(1) : item;
        T value{};
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        bool doubleSign = plus && !digits.empty() && digits.front() == '-';
        if (digits.empty() || doubleSign || ec == std::errc::invalid_argument ||
            end != digits.data() + digits.size()) {
            error = fmt::format("item {} \"{}\" is not a whole number", i + 1, item);
            return false;
        }
        // from_chars moves end past all the digits even when the number does not fit, so such an
        // item gets here, while one with trailing letters has already failed above.
        if (ec == std::errc::result_out_of_range) {
            error = fmt::format("item {} \"{}\" is out of range", i + 1, item);
            return false;
        }
        out.push_back(value);
    }
    return true;
}

}  // namespace

// Separators in a row are not merged: "100  50" split at spaces gives "100", "" and "50", which
// ParseItems rejects as "item 2 is empty".
std::vector<std::string_view> SplitPattern(std::string_view text, char separator) {
    std::vector<std::string_view> items;
    size_t start = 0;
    while (true) {
        size_t end = text.find(separator, start);
        items.push_back(
            Trim(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start)));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    while (!items.empty() && items.back().empty()) items.pop_back();
    return items;
}

VibrationTimings ParseVibrationTimings(std::string_view text, char separator) {
    VibrationTimings r;
    if (!ParseItems(text, separator, r.values, r.error)) {
        r.values.clear();
        return r;
    }
    // The same split as in ParseItems, so items[i] is the text that values[i] came from and the
    // message can quote it.
    auto items = SplitPattern(text, separator);
    for (size_t i = 0; i < r.values.size(); ++i)
        if (r.values[i] < 0) {
            r.error = fmt::format("item {} \"{}\" is negative", i + 1, items[i]);
            r.values.clear();
            break;
        }
    return r;
}

VibrationAmplitudes ParseVibrationAmplitudes(std::string_view text, char separator) {
    VibrationAmplitudes r;
    if (!ParseItems(text, separator, r.values, r.error)) {
        r.values.clear();
        return r;
    }
    // 300 becomes 255 and -5 becomes 0, but a number too large for an int has already failed in
    // ParseItems.
    for (int& v : r.values) v = std::clamp(v, 0, 255);
    return r;
}

}  // namespace engine::platform
