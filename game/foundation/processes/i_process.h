// A process that can be started, paused, continued and cancelled, and that announces its status changes.
#pragma once

#include <any>
#include <string>
#include <utility>

#include "engine/core/event.h"
#include "game/foundation/processes/process_status.h"

namespace game::foundation {

class IProcess {
public:
    virtual ~IProcess() = default;

    virtual ProcessStatus Status() const = 0;
    virtual bool CanBePaused() const = 0;
    virtual bool CanBeCanceled() const = 0;
    virtual engine::Event<ProcessStatus>& StatusChanged() = 0;

    // An implementation that overrides Run() adds `using IProcess::Run;` to keep this form visible.
    virtual void Run() = 0;
    // Starts with arguments the process can read back with HasStartUpArgs.
    template <class T>
    void Run(T args) {
        RunWithArgs(std::any(std::move(args)));
    }
    // The start-up arguments when they are of type T; otherwise args = T{} and false.
    template <class T>
    bool HasStartUpArgs(T& args) const {
        std::any stored;
        if (StartUpArgs(stored))
            if (const T* value = std::any_cast<T>(&stored)) {
                args = *value;
                return true;
            }
        args = T{};
        return false;
    }
    virtual void Pause() = 0;
    virtual void Continue() = 0;
    virtual void Cancel() = 0;

    // The process in log lines.
    virtual std::string ToString() const = 0;

protected:
    virtual void RunWithArgs(std::any args) = 0;
    virtual bool StartUpArgs(std::any& args) const = 0;
};

}  // namespace game::foundation
