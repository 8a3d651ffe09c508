// Names of the revive answers.
#include "game/play/game_flow_settings.h"

namespace game::play {

// Maps each revive answer to its word and back; the parser compares against the words this switch
// returns, so both directions share one table.
const char* ToString(ReviveAnswer answer) {
    switch (answer) {
        case ReviveAnswer::Refuse:
            return "refuse";
        case ReviveAnswer::Pay:
            return "pay";
        case ReviveAnswer::WatchAd:
            return "ad";
        case ReviveAnswer::PayOrWatch:
            return "auto";
    }
    return "?";
}

// The match is exact and case-sensitive: "Pay" returns false and leaves answer as it was.
bool ParseReviveAnswer(const std::string& text, ReviveAnswer& answer) {
    for (ReviveAnswer a :
         {ReviveAnswer::Refuse, ReviveAnswer::Pay, ReviveAnswer::WatchAd, ReviveAnswer::PayOrWatch})
        if (text == ToString(a)) {
            answer = a;
            return true;
        }
    return false;
}

}  // namespace game::play
