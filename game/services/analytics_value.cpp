// A value carried by an analytics parameter.
#include "game/services/analytics_value.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>

namespace game::services {

// Converts the held value to text or JSON by visiting the variant with one overload per stored
// type. The two forms differ for values JSON cannot hold: a missing double is empty text but null
// in JSON, and an infinity is "inf" as text but null in JSON.
std::string AnalyticsValue::ToText() const {
    struct Visitor {
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(int v) const { return std::to_string(v); }
        std::string operator()(float v) const { return fmt::format("{}", v); }
        std::string operator()(const std::optional<double>& v) const {
            return v ? fmt::format("{}", *v) : "";
        }
    };
    return std::visit(Visitor{}, _value);
}

nlohmann::ordered_json AnalyticsValue::ToJson() const {
    struct Visitor {
        nlohmann::ordered_json operator()(const std::string& s) const { return s; }
        nlohmann::ordered_json operator()(int v) const { return v; }
        nlohmann::ordered_json operator()(float v) const {
            if (!std::isfinite(v)) return nullptr;  // JSON has no infinities
            // Widening the float directly would expose its binary error, so it is printed in its
            // shortest form and parsed back as a double.
            return std::strtod(fmt::format("{}", v).c_str(), nullptr);
        }
        nlohmann::ordered_json operator()(const std::optional<double>& v) const {
            if (!v || !std::isfinite(*v)) return nullptr;
            return *v;
        }
    };
    return std::visit(Visitor{}, _value);
}

}  // namespace game::services
