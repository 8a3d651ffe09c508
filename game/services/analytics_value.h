// A value carried by an analytics parameter: text, integer, float or an optional double.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <variant>

namespace game::services {

class AnalyticsValue {
public:
    using Storage = std::variant<std::string, int, float, std::optional<double>>;

    AnalyticsValue(std::string v) : _value(std::move(v)) {}
    AnalyticsValue(const char* v) : _value(std::string(v)) {}
    AnalyticsValue(int v) : _value(v) {}
    AnalyticsValue(float v) : _value(v) {}
    AnalyticsValue(std::optional<double> v) : _value(v) {}
    // Say which kind is meant: a plain double is not one of them.
    AnalyticsValue(double) = delete;

    const Storage& Get() const { return _value; }

    // The default text form: shortest round-trip digits for numbers, "" for a missing double.
    std::string ToText() const;
    // Floats keep their short form (15.4, not 15.399999618530273); a missing double is null.
    nlohmann::ordered_json ToJson() const;

    bool operator==(const AnalyticsValue&) const = default;

private:
    Storage _value;
};

}  // namespace game::services
