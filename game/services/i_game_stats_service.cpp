// The game-analytics service's vocabulary as text.
#include "game/services/i_game_stats_service.h"

namespace game::services {

// Turns the enumerators of the game-analytics events into fixed lower-case words, one overload per
// enum. The returned pointers refer to string literals, so they stay valid and must not be freed.
const char* ToString(GameStatsAdAction action) {
    switch (action) {
        case GameStatsAdAction::Request:
            return "request";
        case GameStatsAdAction::Show:
            return "show";
        case GameStatsAdAction::FailedShow:
            return "failed_show";
    }
    // Reached only by a value outside the enumerators, such as a cast integer; the caller then
    // gets an empty text, not null.
    return "";
}

const char* ToString(GameStatsAdType type) {
    switch (type) {
        case GameStatsAdType::RewardedVideo:
            return "rewarded_video";
        case GameStatsAdType::Interstitial:
            return "interstitial";
    }
    return "";
}

const char* ToString(GameStatsProgressionStatus status) {
    switch (status) {
        case GameStatsProgressionStatus::Start:
            return "start";
        case GameStatsProgressionStatus::Complete:
            return "complete";
        case GameStatsProgressionStatus::Fail:
            return "fail";
    }
    return "";
}

// Swapping these two words would turn a gain into a spend.
const char* ToString(GameStatsFlowType flow) {
    switch (flow) {
        case GameStatsFlowType::Source:
            return "source";
        case GameStatsFlowType::Sink:
            return "sink";
    }
    return "";
}

}  // namespace game::services
