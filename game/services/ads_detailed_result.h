// The full outcome of a placement's show: success, click, placement, type and why it failed.
#pragma once

#include <string>

#include "game/services/ads_error_type.h"
#include "game/services/ads_type.h"

namespace game::services {

// Carries the outcome of one show as a plain value. The two factories keep the fields consistent:
// a success has AdsErrorType::None and an empty message, and an error is never marked as clicked.
// A default-built result has Success false together with Error None, so Success is the field to
// test first.
struct AdsDetailedResult {
    bool Success = false;
    bool Clicked = false;
    std::string Placement;
    AdsType Type = AdsType::Interstitial;
    AdsErrorType Error = AdsErrorType::None;
    std::string ErrorMessage;

    AdsDetailedResult() = default;
    AdsDetailedResult(bool success, bool clicked, std::string placement, AdsType type, AdsErrorType error,
                      std::string errorMessage)
        : Success(success),
          Clicked(clicked),
          Placement(std::move(placement)),
          Type(type),
          Error(error),
          ErrorMessage(std::move(errorMessage)) {}

    static AdsDetailedResult FromSuccess(AdsType type, std::string placement, bool clicked) {
        return {true, clicked, std::move(placement), type, AdsErrorType::None, ""};
    }
    static AdsDetailedResult FromError(AdsType type, std::string placement, AdsErrorType error,
                                       std::string message) {
        return {false, false, std::move(placement), type, error, std::move(message)};
    }

    // Compares member by member, the message text included, so two failures with the same error
    // but different messages are unequal.
    bool operator==(const AdsDetailedResult&) const = default;
};

}  // namespace game::services
