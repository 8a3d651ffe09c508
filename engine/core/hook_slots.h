// Where frame hooks run: the phases of a frame and every slot the engine's services take, in one list.
// docs/architecture.md mirrors this list as one table; game slots extend it in game/game_hook_slots.h.
#pragma once

#include <array>
#include <cstddef>

namespace engine {

// Where a system hook runs within a frame (see Engine::Tick).
enum class Phase {
    Input,       // platform events, before the clocks advance
    FixedStep,   // each fixed step, before components' FixedUpdate
    Physics,     // each fixed step, after components' FixedUpdate
    Update,      // after components' Update (streams, tasks, timers, tweens, by order)
    LateUpdate,  // after components' LateUpdate (cameras)
    Render,
    EndOfFrame,  // after destruction and scene loads
};

// A hook's place in the frame: its phase, then its order within the phase (lower first). Hooks that share a
// slot run in registration order, so every hook of a service has a slot of its own.
struct HookSlot {
    Phase phase;
    int order;
    constexpr bool operator==(const HookSlot&) const = default;
};

// The engine's slots, in frame order. No two share a place.
struct HookSlots {
    // Input: forget last frame's debug lines, then poll the backend, play the script, update touches and
    // keys, route pointer events; then the debug-drawing key (when one is set).
    static constexpr HookSlot DebugLinesClear{Phase::Input, 50};
    static constexpr HookSlot PlatformInput{Phase::Input, 100};
    static constexpr HookSlot DebugDrawKey{Phase::Input, 110};

    // FixedStep: observers of rx::EveryFixedUpdate(), then tasks waiting on NextFixedStep().
    static constexpr HookSlot FixedStreams{Phase::FixedStep, 100};
    static constexpr HookSlot FixedTaskWaits{Phase::FixedStep, 150};

    // Physics: dynamic bodies, move-position targets, poses, overlaps, trigger and contact events.
    static constexpr HookSlot PhysicsStep{Phase::Physics, 100};

    // Update: every-frame streams, task waits, step sequences, game-time then real-time
    // timers, effect instances due back, tweens, then audio sources (after the tweens that fade their
    // volumes).
    static constexpr HookSlot FrameStreams{Phase::Update, 100};
    static constexpr HookSlot TaskWaits{Phase::Update, 200};
    static constexpr HookSlot StepSequences{Phase::Update, 210};
    static constexpr HookSlot GameTimers{Phase::Update, 300};
    static constexpr HookSlot EffectReturns{Phase::Update, 305};
    static constexpr HookSlot RealTimers{Phase::Update, 310};
    static constexpr HookSlot Tweens{Phase::Update, 400};
    static constexpr HookSlot AudioSources{Phase::Update, 500};

    // LateUpdate: observers of rx::EveryLateUpdate() (what follows a mover, before the cameras look),
    // virtual cameras and brains (real time), the interface layout, then the objects that draw
    // debug lines (once every pose of the frame is known).
    static constexpr HookSlot LateStreams{Phase::LateUpdate, 50};
    static constexpr HookSlot CameraRig{Phase::LateUpdate, 100};
    static constexpr HookSlot UiLayout{Phase::LateUpdate, 200};
    static constexpr HookSlot DebugGizmos{Phase::LateUpdate, 900};

    // Render: build the draw list and hand it to the backend.
    static constexpr HookSlot RenderFrame{Phase::Render, 100};

    static constexpr std::array All{DebugLinesClear, PlatformInput, DebugDrawKey,  FixedStreams,
                                    FixedTaskWaits,  PhysicsStep,   FrameStreams,  TaskWaits,
                                    StepSequences,   GameTimers,    EffectReturns, RealTimers,
                                    Tweens,          AudioSources,  LateStreams,   CameraRig,
                                    UiLayout,        DebugGizmos,   RenderFrame};

    // Whether no engine slot takes this place (for slots defined outside the engine).
    static constexpr bool IsFree(HookSlot slot) {
        for (const HookSlot& s : All)
            if (s == slot) return false;
        return true;
    }

    // Whether every slot of the list has a place of its own.
    template <std::size_t N>
    static constexpr bool AllDistinct(const std::array<HookSlot, N>& slots) {
        for (std::size_t i = 0; i < N; ++i)
            for (std::size_t j = i + 1; j < N; ++j)
                if (slots[i] == slots[j]) return false;
        return true;
    }
};

static_assert(HookSlots::AllDistinct(HookSlots::All), "two engine hooks share a slot");

}  // namespace engine
