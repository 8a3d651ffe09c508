// Names of the process states, for log lines.
#include "game/foundation/processes/process_status.h"

namespace game::foundation {

// Maps each status to a string literal, which the caller never frees; a number cast to the enum
// from outside its range, such as 9, matches no case and gives Unknown.
const char* ProcessStatusName(ProcessStatus status) {
    switch (status) {
        case ProcessStatus::None:
            return "None";
        case ProcessStatus::Created:
            return "Created";
        case ProcessStatus::Running:
            return "Running";
        case ProcessStatus::Failed:
            return "Failed";
        case ProcessStatus::Canceled:
            return "Canceled";
        case ProcessStatus::Completed:
            return "Completed";
    }
    return "Unknown";
}

}  // namespace game::foundation
