// A tween as a process.
#pragma once

#include "engine/tween/tween.h"
#include "game/foundation/processes/simple_process_base.h"

namespace game::foundation {

// Running when the tween is playing, otherwise Created until it starts playing (its OnPlay callback is
// taken for that); Completed when the tween completes, or at once for a tween that already has.
// Disposing kills the tween without completing it.
class TweenProcess final : public SimpleProcessBase {
public:
    explicit TweenProcess(engine::tween::Tween tween);

protected:
    void OnDispose() override { _tween.Kill(false); }

private:
    engine::tween::Tween _tween;
};

}  // namespace game::foundation
