// A process that knows how far it has come.
#pragma once

#include "engine/core/event.h"

namespace game::foundation {

class IDeterministicProcess {
public:
    virtual ~IDeterministicProcess() = default;
    // 0 at the start, 1 at the end.
    virtual float Progress() const = 0;
    virtual engine::Event<float>& ProgressChanged() = 0;
};

}  // namespace game::foundation
