// The per-engine service that moves every tween once per frame.
#include "engine/tween/tween_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine::tween {

TweenManager::TweenManager() : _engine(&Engine::Current()) {
    _hook = _engine->AddHook(HookSlots::Tweens, [this] { Step(); });
}

TweenManager::~TweenManager() {
    _engine->RemoveHook(_hook);
    // Handles may outlive the manager; they only see inactive tweens from now on.
    for (auto& t : _tweens) t->KillSilently();
}

void TweenManager::Add(std::shared_ptr<detail::TweenCore> tween) {
    if (!tween) return;
    tween->createdFrame = _engine->IsInFrame() ? Time::FrameCount() : -1;
    _tweens.push_back(std::move(tween));
}

void TweenManager::Step() {
    const int frame = Time::FrameCount();
    const double scaled = Time::DeltaTime();
    const double unscaled = Time::UnscaledDeltaTime();
    // Tweens made by callbacks during this step are appended and start next frame; nothing leaves the list
    // before the pass ends.
    const size_t count = _tweens.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<detail::TweenCore> t = _tweens[i];
        if (!t->active || t->inSequence || t->createdFrame == frame) continue;
        if (!t->target.IsAlive()) {
            t->KillSilently();
            continue;
        }
        if (t->paused) continue;
        bool ok = Engine::Guard([&] { t->Advance(t->ignoreTimeScale ? unscaled : scaled); }, "tween");
        if (!ok) t->KillSilently();  // a throwing setter would throw again every frame
    }
    std::erase_if(_tweens, [](const auto& t) { return !t->active || t->inSequence; });
}

template <class Pred>
int TweenManager::KillWhere(Pred pred, bool complete) {
    auto snapshot = _tweens;
    int killed = 0;
    for (auto& t : snapshot) {
        if (!t->active || t->inSequence || !pred(*t)) continue;
        t->Kill(complete);
        ++killed;
    }
    return killed;
}

int TweenManager::Kill(const TweenTarget& target, bool complete) {
    return KillWhere([&](const detail::TweenCore& t) { return t.target.Matches(target); }, complete);
}

int TweenManager::KillById(int instanceId, bool complete) {
    if (instanceId == 0) return 0;
    return KillWhere([&](const detail::TweenCore& t) { return t.target.InstanceId() == instanceId; },
                     complete);
}

int TweenManager::KillAll(bool complete) {
    return KillWhere([](const detail::TweenCore&) { return true; }, complete);
}

bool TweenManager::IsTweening(const TweenTarget& target) const {
    return std::any_of(_tweens.begin(), _tweens.end(), [&](const auto& t) {
        return t->active && !t->inSequence && t->target.Matches(target);
    });
}

int TweenManager::ActiveCount() const {
    return static_cast<int>(std::count_if(_tweens.begin(), _tweens.end(),
                                          [](const auto& t) { return t->active && !t->inSequence; }));
}

}  // namespace engine::tween
