// A running piece of work seen from outside: its status and a task that ends with it.
#pragma once

#include "engine/tasks/task.h"
#include "game/foundation/processes/process_status.h"

namespace game::foundation {

class ISimpleProcess {
public:
    virtual ~ISimpleProcess() = default;
    virtual ProcessStatus Status() const = 0;
    // Succeeds when the process completes, faults when it fails, is canceled when it is cancelled.
    virtual engine::tasks::Task<void> GetTask() const = 0;
};

}  // namespace game::foundation
