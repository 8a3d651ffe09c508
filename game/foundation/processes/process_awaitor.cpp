// The status handler of a process wait.
#include "game/foundation/processes/process_awaitor.h"

#include <memory>

#include "engine/core/log.h"

namespace game::foundation {

void ProcessAwaitor::OnCompleted(std::function<void()> continuation) {
    if (IsCompleted()) {
        continuation();
        return;
    }
    struct Wait {
        IProcess* process;
        engine::EventHandlerId id = 0;
        std::function<void()> continuation;
    };
    auto wait = std::make_shared<Wait>(Wait{_process, 0, std::move(continuation)});
    // The handler runs inside the process's own raise, so the process exists whenever it does.
    wait->id = _process->StatusChanged().Add([wait](ProcessStatus status) {
        if (status == ProcessStatus::Failed || status == ProcessStatus::Canceled) {
            engine::Debug::LogWarningFormat("Process:<<{}>> has status: {}", wait->process->ToString(),
                                            ProcessStatusName(status));
            wait->process->StatusChanged().Remove(wait->id);
            return;
        }
        if (status != ProcessStatus::Completed) return;
        wait->process->StatusChanged().Remove(wait->id);
        auto resume = std::move(wait->continuation);
        resume();
    });
}

}  // namespace game::foundation
