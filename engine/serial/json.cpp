// Parsing, compact output and number texts of the JSON serialisation.
#include "engine/serial/json.h"

#include <algorithm>
#include <charconv>

namespace engine::serial {

Json ParseJson(std::string_view text, SerialContext& ctx) {
    return ParseJsonAs<Json>(text, ctx);
}

Json ParseJson(std::string_view text, std::string_view source) {
    SerialContext ctx{std::string(source)};
    return ParseJsonAs<Json>(text, ctx);
}

std::string DumpCompact(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

namespace detail {

void NoteUnknownKeys(const Json& in, const std::vector<std::string_view>& names, SerialContext& ctx) {
    for (auto it = in.begin(); it != in.end(); ++it) {
        const std::string& key = it.key();
        if (key == TypeKey || std::find(names.begin(), names.end(), key) != names.end()) continue;
        ctx.NoteUnknownKey(key);
    }
}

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
            return "a string \"" + Excerpt(s) + "\"";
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
