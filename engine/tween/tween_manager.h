// The per-engine service that moves every tween once per frame (the Tweens hook slot).
#pragma once

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/tween/tween_core.h"
#include "engine/tween/tween_target.h"

namespace engine::tween {

class TweenManager final : public EngineService {
public:
    TweenManager();
    ~TweenManager() override;

    static TweenManager& Current() { return Engine::Current().Service<TweenManager>(); }

    // Made during a frame, a tween first moves on the next frame (that frame's delta was time before it
    // existed); made between frames, it moves on the next one.
    void Add(std::shared_ptr<detail::TweenCore> tween);

    // Kill every active tween bound to the target (or, by id, to that object or its transform).
    // Returns how many were killed.
    int Kill(const TweenTarget& target, bool complete = false);
    int KillById(int instanceId, bool complete = false);
    int KillAll(bool complete = false);
    bool IsTweening(const TweenTarget& target) const;
    // Active tweens the manager moves itself (tweens inside sequences are not counted).
    int ActiveCount() const;

private:
    void Step();
    template <class Pred>
    int KillWhere(Pred pred, bool complete);

    std::vector<std::shared_ptr<detail::TweenCore>> _tweens;
    Engine* _engine;
    int _hook = 0;
};

}  // namespace engine::tween
