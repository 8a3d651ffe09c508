// What the mediation service tells about one ad impression.
#pragma once

#include <optional>
#include <string>

namespace game::services {

struct AdsImpressionInfo {
    std::string AdNetwork;
    std::string AdUnitName;
    std::optional<double> Revenue;
};

}  // namespace game::services
