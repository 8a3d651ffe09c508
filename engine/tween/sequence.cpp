// A timeline of tweens and callbacks played as one tween.
#include "engine/tween/sequence.h"

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "engine/tween/sequence_core.h"

namespace engine::tween {

namespace detail {

// Keeps a timeline of items sorted by start time and plays it by giving each child the time it
// lags behind the sequence. The Sequence methods forward to SequenceCore, which takes edits only
// until it starts; Place stores an item and stretches the duration to cover it. On each frame
// Render walks the items in order, and its final call brings the remaining ones to their end.
// OnEnded then ends whatever is still active.
double SequenceCore::ChildLength(const TweenCore& child) {
    if (child.Endless()) return static_cast<double>(child.delay) + child.duration;
    return child.FullLength();
}

bool SequenceCore::CanEdit(const char* what) const {
    if (started || !active) {
        Debug::LogWarningFormat("tween sequence: {} after the sequence started is ignored", what);
        return false;
    }
    return true;
}

void SequenceCore::Place(double start, std::shared_ptr<TweenCore> child, std::function<void()> callback) {
    if (child && (child->inSequence || !child->active || child.get() == this)) {
        Debug::LogWarning("tween sequence: a tween that ended or already sits in a sequence is not added");
        return;
    }
    if (child) {
        child->inSequence = true;
        // One cycle replaces the endless loop before the length is taken, so the sequence's
        // duration stays finite.
        if (child->Endless()) child->loops = 1;
        // The maximum keeps an item that ends early from shortening the sequence: at duration 5, a
        // 2 second child placed at 1 ends at 3 and leaves 5.
        duration = static_cast<float>(std::max<double>(duration, start + ChildLength(*child)));
    } else {
        duration = static_cast<float>(std::max<double>(duration, start));
    }
    Item item{start, std::move(child), std::move(callback), false};
    // Finds the first item that starts strictly later, so equal starts keep insertion order: with
    // starts 0, 1, 1, 2, a new 1 goes in at index 3.
    auto at = std::upper_bound(_items.begin(), _items.end(), start,
                               [](double s, const Item& i) { return s < i.start; });
    _items.insert(at, std::move(item));
}

void SequenceCore::Append(std::shared_ptr<TweenCore> child) {
    if (!child || !CanEdit("Append")) return;
    // Taken before Place grows the duration, so a Join that follows runs alongside: after a 3
    // second tween appended at 2, it starts at 2, not 5.
    _lastStart = duration;
    Place(_lastStart, std::move(child), nullptr);
}

void SequenceCore::Join(std::shared_ptr<TweenCore> child) {
    if (!child || !CanEdit("Join")) return;
    Place(_lastStart, std::move(child), nullptr);
}

void SequenceCore::Insert(double time, std::shared_ptr<TweenCore> child) {
    if (!child || !CanEdit("Insert")) return;
    _lastStart = std::max(0.0, time);
    Place(_lastStart, std::move(child), nullptr);
}

void SequenceCore::AppendInterval(double seconds) {
    if (!CanEdit("AppendInterval")) return;
    // _lastStart is left alone, so a later Join still lines up with the last placed tween, not
    // with the gap.
    duration = static_cast<float>(duration + std::max(0.0, seconds));
}

void SequenceCore::AppendCallback(std::function<void()> fn) {
    if (!fn || !CanEdit("AppendCallback")) return;
    Place(duration, nullptr, std::move(fn));
}

void SequenceCore::Render(double position, int /*loop*/, bool final) {
    // Items may kill this sequence from their callbacks; stop walking then.
    for (size_t i = 0; i < _items.size() && active; ++i) {
        Item& item = _items[i];
        if (item.callback) {
            // The done flag limits a callback to one call, since Render passes it again on later
            // frames.
            if (!item.done && (final || position + kTimeTolerance >= item.start)) {
                item.done = true;
                Fire(item.callback);
            }
            continue;
        }
        TweenCore& child = *item.tween;
        if (!child.active) continue;
        if (!child.target.IsAlive()) {
            child.KillSilently();
            continue;
        }
        if (final) {
            // Feeds the child all its remaining time, delay included; Kill(true) then completes it
            // if it is still active.
            child.Advance(std::max(0.0, ChildLength(child) - child.total));
            if (child.active) child.Kill(true);
            continue;
        }
        double local = position - item.start;
        if (local + kTimeTolerance < 0) continue;
        // The child's total counts from its own start on the timeline: at position 2.5, with start
        // 1 and total 1.2, the step is 0.3. A child not yet started is advanced even by zero, so
        // that it can begin.
        double step = local - child.total;
        if (step > 0 || !child.started) child.Advance(std::max(0.0, step));
    }
}

void SequenceCore::OnEnded() {
    for (auto& item : _items)
        if (item.tween) item.tween->KillSilently();
}

}  // namespace detail

namespace {
// Every Sequence handle is made by Tweens::CreateSequence around a SequenceCore.
detail::SequenceCore* Core(const std::shared_ptr<detail::TweenCore>& core) {
    return static_cast<detail::SequenceCore*>(core.get());
}
}  // namespace

Sequence Sequence::Append(const Tween& tween) {
    if (_core) Core(_core)->Append(tween.CoreHandle());
    return *this;
}

Sequence Sequence::Join(const Tween& tween) {
    if (_core) Core(_core)->Join(tween.CoreHandle());
    return *this;
}

Sequence Sequence::Insert(float time, const Tween& tween) {
    if (_core) Core(_core)->Insert(time, tween.CoreHandle());
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) {
    if (_core) Core(_core)->AppendInterval(seconds);
    return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> fn) {
    if (_core) Core(_core)->AppendCallback(std::move(fn));
    return *this;
}

}  // namespace engine::tween
