// The states of a process; Failed, Canceled and Completed are terminal.
#pragma once

#include <cstdint>

namespace game::foundation {

enum class ProcessStatus : int32_t {
    None = 0,
    Created = 1,
    Running = 2,
    Failed = 3,
    Canceled = 4,
    Completed = 5,
};

// "Running", "Completed", ...
const char* ProcessStatusName(ProcessStatus status);
inline bool IsTerminal(ProcessStatus status) {
    return status == ProcessStatus::Failed || status == ProcessStatus::Canceled ||
           status == ProcessStatus::Completed;
}

}  // namespace game::foundation
