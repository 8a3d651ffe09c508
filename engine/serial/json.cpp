// Parsing, compact output and number texts of the JSON serialisation.
#include "engine/serial/json.h"

#include <charconv>

namespace engine::serial {

Json ParseJson(std::string_view text, std::string_view source) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos)
        throw SerialError(std::string(source), {}, "the file is empty");
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        // Drop the library's "[json.exception.parse_error.101] " prefix: the rest says where and why.
        std::string message = e.what();
        if (auto close = message.find("] ");
            message.rfind("[json.exception", 0) == 0 && close != std::string::npos)
            message.erase(0, close + 2);
        throw SerialError(std::string(source), {}, "invalid JSON: " + message);
    }
}

std::string DumpCompact(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

namespace detail {

double FloatToJsonNumber(float f) {
    // The shortest decimal that reads back as f, carried as the double nearest to it; the JSON writer
    // prints that double with the same digits (at most nine significant digits survive the round trip).
    char buffer[64];
    auto written = std::to_chars(buffer, buffer + sizeof buffer, f);
    double d = static_cast<double>(f);
    std::from_chars(buffer, written.ptr, d);
    return d;
}

bool JsonNumberToFloat(const Json& number, float& out) {
    if (!number.is_number_float()) {
        out = number.is_number_unsigned() ? static_cast<float>(number.get<uint64_t>())
                                          : static_cast<float>(number.get<int64_t>());
        return true;
    }
    double d = number.get<double>();
    if (!std::isfinite(d)) return false;
    std::string text = DumpCompact(number);
    float parsed = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (result.ec == std::errc::result_out_of_range) {
        if (std::fabs(d) > 1) return false;  // overflow; underflow reads as zero
        parsed = std::signbit(d) ? -0.0f : 0.0f;
    } else if (result.ec != std::errc()) {
        return false;
    }
    out = parsed;
    return true;
}

std::string Describe(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::boolean:
            return j.get<bool>() ? "true" : "false";
        case Json::value_t::string: {
            const auto& s = j.get_ref<const std::string&>();
            return "a string \"" + (s.size() > 40 ? s.substr(0, 40) + "..." : s) + "\"";
        }
        default:
            return "number " + DumpCompact(j);
    }
}

std::string IntegerTypeName(bool isSigned, size_t size) {
    return (isSigned ? "int" : "uint") + std::to_string(size * 8);
}

}  // namespace detail

}  // namespace engine::serial
