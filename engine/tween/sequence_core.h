// The timeline behind a Sequence handle; internal to the tween module.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/tween_core.h"

namespace engine::tween::detail {

class SequenceCore final : public TweenCore {
public:
    SequenceCore() {
        ease = Ease::Linear;
        loopable = false;
    }

    void Append(std::shared_ptr<TweenCore> child);
    void Join(std::shared_ptr<TweenCore> child);
    void Insert(double time, std::shared_ptr<TweenCore> child);
    void AppendInterval(double seconds);
    void AppendCallback(std::function<void()> fn);

protected:
    void Render(double position, int loop, bool final) override;
    void OnEnded() override;

private:
    struct Item {
        double start;
        std::shared_ptr<TweenCore> tween;  // either a tween
        std::function<void()> callback;    // or a callback
        bool done;
    };
    static double ChildLength(const TweenCore& child);
    bool CanEdit(const char* what) const;
    void Place(double start, std::shared_ptr<TweenCore> child, std::function<void()> callback);

    std::vector<Item> _items;  // by start time, then by insertion
    double _lastStart = 0;
};

}  // namespace engine::tween::detail
