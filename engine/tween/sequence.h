// A timeline of tweens and callbacks played as one tween.
#pragma once

#include <functional>

#include "engine/tween/tween.h"

namespace engine::tween {

// Built on the frame it is created, then played by the manager like any tween (delay, target, time
// mode and callbacks apply to the whole). The tweens placed in it leave the manager and move on the
// sequence's clock only; their own time mode is ignored, their own delay shifts them within it, and
// an endless tween plays one cycle. Items that share a time run in the order they were added; when one
// frame passes several items, each earlier one finishes before a later one starts. A sequence plays
// once: SetLoops does nothing on it. Kill(target) reaches the sequence through its own target, not
// through the targets of the tweens inside.
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}

    // At the current end of the sequence.
    Sequence Append(const Tween& tween);
    // At the start of the item appended or joined last (0 when there is none).
    Sequence Join(const Tween& tween);
    // At `time` seconds from the start of the sequence.
    Sequence Insert(float time, const Tween& tween);
    // Lengthens the sequence by an empty stretch.
    Sequence AppendInterval(float seconds);
    // A callback at the current end of the sequence.
    Sequence AppendCallback(std::function<void()> fn);
};

}  // namespace engine::tween
