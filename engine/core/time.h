// Frame time: scaled and unscaled deltas, elapsed times, frame count, fixed step, time scale.
#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

// Source of real time for Engine::Tick(). Tests tick with an explicit delta instead.
class IClock {
public:
    virtual ~IClock() = default;
    virtual double Seconds() = 0;
};

class SteadyClock final : public IClock {
public:
    double Seconds() override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
};

// Static view of the current engine's clocks. Inside a fixed step, DeltaTime is the fixed delta and
// Elapsed the fixed-step time.
class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static double Elapsed();          // scaled seconds since start
    static double UnscaledElapsed();  // real seconds since start, counted per frame
    static double RealtimeSinceStartup() { return UnscaledElapsed(); }
    static int FrameCount();
    static float TimeScale();
    // Negative values are clamped to 0.
    static void SetTimeScale(float scale);
    static bool InFixedStep();
    static float MaximumDeltaTime();
};

struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    float maximumDeltaTime = 1.0f / 3.0f;
    double elapsed = 0;
    double fixedElapsed = 0;
    double unscaledElapsed = 0;
    double fixedAccumulator = 0;
    int frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace engine
