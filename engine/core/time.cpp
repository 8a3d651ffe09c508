// Static time facade over the current engine's clocks.
#include "engine/core/time.h"

#include "engine/core/engine.h"

namespace engine {

namespace {
// Looked up on every call rather than kept, so the readers below follow whichever engine is
// current.
TimeState& T() {
    return Engine::Current().GetTime();
}
}  // namespace

float Time::DeltaTime() {
    return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime;
}
float Time::UnscaledDeltaTime() {
    // Even the unscaled delta is the fixed one inside a fixed step, whereas UnscaledElapsed has no
    // such switch.
    return T().inFixedStep ? T().fixedDeltaTime : T().unscaledDeltaTime;
}
float Time::FixedDeltaTime() {
    return T().fixedDeltaTime;
}
double Time::Elapsed() {
    return T().inFixedStep ? T().fixedElapsed : T().elapsed;
}
double Time::UnscaledElapsed() {
    return T().unscaledElapsed;
}
int Time::FrameCount() {
    return T().frameCount;
}
float Time::TimeScale() {
    return T().timeScale;
}
void Time::SetTimeScale(float scale) {
    // NaN would pass the negative test, so the self-comparison catches it: -2 and NaN both become
    // 0, while 0.5 is stored as given.
    T().timeScale = scale < 0 || scale != scale ? 0.0f : scale;
}
bool Time::InFixedStep() {
    return T().inFixedStep;
}
float Time::MaximumDeltaTime() {
    return T().maximumDeltaTime;
}

}  // namespace engine
