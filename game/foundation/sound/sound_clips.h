// Which synthesised clip each world sound of the game plays, for the object templates that hold them.
#pragma once

#include <string_view>

namespace game::foundation {

// Names of clips in the engine's clip library (assets/Audio/Sounds.json). Interface sounds are mapped by
// type in assets/Audio/SoundsLibrary.json instead.
struct SoundClips {
    // Ties game events to clip names as compile-time strings, so a template can refer to the event
    // and its clip can be changed in one place. The constant and its string often differ, and the
    // string is what has to match a clip in the library. Nothing here checks that match, but All
    // lets other code walk the whole set.
    static constexpr const char* HeroMoveStarted = "MoveWhoosh";
    static constexpr const char* HeroMoveEnded = "WallBump";
    static constexpr const char* HeroDead = "HeroDeath";
    static constexpr const char* LevelStart = "LevelStart";
    static constexpr const char* CollectableDefault = "Collect";
    static constexpr const char* CollectableBerry = "Eat";
    static constexpr const char* CollectableStar = "CollectStar";
    static constexpr const char* ResourcePickup = "Coin";
    static constexpr const char* EnemyDead = "EnemyDeath";
    static constexpr const char* PortalIn = "PortalIn";
    static constexpr const char* PortalOut = "PortalOut";
    static constexpr const char* RicochetPush = "Ricochet";
    static constexpr const char* BlockMove = "BlockMove";
    static constexpr const char* SpikesPush = "SpikesPush";
    static constexpr const char* SpikesPull = "SpikesPull";
    static constexpr const char* TrapShot = "Shot";
    static constexpr const char* SecretWallCrash = "WallCrash";
    static constexpr const char* BoosterUsed = "BoosterUsed";
    static constexpr const char* WheelRotation = "WheelSpin";
    static constexpr const char* LoadingShow = "LoadingStart";
    // Shares its clip with ResourcePickup, so changing the sound behind that name changes both
    // events.
    static constexpr const char* ParticlesStart = "Coin";
    static constexpr const char* ParticleHit = "CoinArrive";
    static constexpr const char* MenuMusic = "MenuMusic";
    static constexpr const char* GameplayMusic = "GameMusic";

    // Kept by hand: a new constant has to be added here as well, and declared above this array so
    // that the initializer can see it. The 24 entries hold 23 different names because "Coin"
    // occurs twice, so code that needs unique clips must drop the repeat.
    static constexpr const char* All[] = {
        HeroMoveStarted, HeroMoveEnded,  HeroDead,       LevelStart,  CollectableDefault, CollectableBerry,
        CollectableStar, ResourcePickup, EnemyDead,      PortalIn,    PortalOut,          RicochetPush,
        BlockMove,       SpikesPush,     SpikesPull,     TrapShot,    SecretWallCrash,    BoosterUsed,
        WheelRotation,   LoadingShow,    ParticlesStart, ParticleHit, MenuMusic,          GameplayMusic,
    };
};

}  // namespace game::foundation
