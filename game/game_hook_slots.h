// The game's own frame-hook slots, placed among the engine's (engine/core/hook_slots.h); docs/architecture.md
// lists both in one table.
#pragma once

#include <array>

#include "engine/core/hook_slots.h"

namespace game {

struct GameHookSlots {
    // The sound-effect pitch follows the time scale: after the tweens that change it, before the audio
    // sources update.
    static constexpr engine::HookSlot SoundPitch{engine::Phase::Update, 450};

    static constexpr std::array All{SoundPitch};
};

static_assert(
    [] {
        for (const engine::HookSlot& s : GameHookSlots::All)
            if (!engine::HookSlots::IsFree(s)) return false;
        return engine::HookSlots::AllDistinct(GameHookSlots::All);
    }(),
    "a game hook shares a slot with another hook");

}  // namespace game
