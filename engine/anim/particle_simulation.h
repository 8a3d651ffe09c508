// A pooled 2D particle simulation: emission, lifetime, motion, size and colour over life, and an
// attractor that pulls particles to a point and reports each one that arrives. Interface and world
// particle renderers share it; it knows nothing of drawing.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/ease.h"

namespace engine::anim {

// A colour at a share of a particle's life; between keys colours blend linearly.
struct ColorKey {
    float time = 0;  // 0..1
    Color color = Color::White();
};

// How particles are made and how they move on their own. Lengths are the simulation's units (reference
// units for the interface, world units for the world); times are seconds.
struct ParticleEmitterDef {
    int maxParticles = 64;  // the pool: emissions beyond it are dropped
    // A burst of burstCount particles at the start of Play, repeated burstCycles times burstInterval
    // apart; ratePerSecond adds a steady stream while playing (0: none).
    int burstCount = 0;
    int burstCycles = 1;
    float burstInterval = 0.05f;
    float ratePerSecond = 0;
    float duration = 1;  // how long a steady stream plays (looping: for ever)
    bool looping = false;
    // Where and how fast: from a disc of shapeRadius around the origin, in a cone of spreadDegrees around
    // directionDegrees (0 along +x, counter-clockwise), at a speed between speedMin and speedMax.
    float shapeRadius = 0;
    float directionDegrees = 90;
    float spreadDegrees = 360;
    float speedMin = 100, speedMax = 200;
    float lifetimeMin = 1, lifetimeMax = 1;
    float sizeMin = 16, sizeMax = 16;
    float endSizeFactor = 1;              // size at the end of life as a share of the start size
    Vector2 gravity;                      // acceleration
    float drag = 0;                       // share of speed lost per second (0..1 keeps it sane)
    std::vector<ColorKey> colorOverLife;  // empty: white
    uint32_t seed = 1;  // the simulation's own generator: effects never draw from the game's
};

// Pulls live particles to a target: each particle flies on its own for `delay` seconds of its life, then
// is carried to the target over a travel time between travelMin and travelMax with `ease`, arriving
// exactly then (or as soon as it comes within arrivalRadius). An attracted particle does not die of age:
// every one arrives. The target may move; particles follow it.
struct ParticleAttraction {
    Vector2 target;
    float delay = 0.25f;
    float travelMin = 0.45f, travelMax = 0.7f;
    tween::Ease ease = tween::Ease::InQuad;
    float arrivalRadius = 0;
    // Only particles within this distance of the target are taken (those taken stay taken); a field that
    // grows reaches farther particles later.
    float range = std::numeric_limits<float>::infinity();
};

struct Particle {
    Vector2 position;      // where it is drawn
    Vector2 freePosition;  // where its own motion has taken it
    Vector2 velocity;
    float age = 0;
    float lifetime = 1;
    float startSize = 1;
    float size = 1;
    Color color = Color::White();
    // Under attraction: the age at which the pull began (negative: not pulled yet) and its travel time.
    float pullStart = -1;
    float travel = 0;
};

class ParticleSimulation {
public:
    explicit ParticleSimulation(ParticleEmitterDef def = {});

    const ParticleEmitterDef& Def() const { return _def; }
    // A new definition (the pool keeps its live particles; the generator restarts from the new seed).
    void SetDef(ParticleEmitterDef def);
    void SetBurstCycles(int cycles) { _def.burstCycles = cycles; }
    void SetRatePerSecond(float rate) { _def.ratePerSecond = rate; }

    // Emission along segments (a mesh's edges): each particle starts at a point of one of them, picked by
    // length. Empty: from the disc of the definition's shapeRadius.
    void SetShapeEdges(std::vector<std::pair<Vector2, Vector2>> edges);
    const std::vector<std::pair<Vector2, Vector2>>& ShapeEdges() const { return _edges; }

    // Starts the emitter's bursts and stream from their beginning.
    void Play();
    // Stops emitting; with clear, the live particles go too (without arriving).
    void Stop(bool clear = false);
    // Emits count particles now (clamped to the pool).
    void Emit(int count);
    void Clear() { _particles.clear(); }

    // Attraction on (a target) or off.
    void SetAttraction(std::optional<ParticleAttraction> attraction) { _attraction = std::move(attraction); }
    const std::optional<ParticleAttraction>& Attraction() const { return _attraction; }
    void SetAttractionTarget(Vector2 target) {
        if (_attraction) _attraction->target = target;
    }
    void SetAttractionRange(float range) {
        if (_attraction) _attraction->range = range;
    }

    // Advances by dt seconds: emission, ageing, motion, attraction, size and colour. Each particle that
    // arrives at the attractor is removed and passed to onArrived, in the order they arrive.
    void Step(float dt);
    std::function<void(const Particle&)> onArrived;

    const std::vector<Particle>& Particles() const { return _particles; }
    int LiveCount() const { return static_cast<int>(_particles.size()); }
    bool IsEmitting() const { return _emitting; }
    // Emitting, or particles still alive.
    bool IsAlive() const { return _emitting || !_particles.empty(); }
    int Emitted() const { return _emitted; }

private:
    float Range(float a, float b);
    Color ColorAt(float lifeShare) const;
    void Spawn();

    ParticleEmitterDef _def;
    std::vector<std::pair<Vector2, Vector2>> _edges;
    std::vector<float> _edgeEnds;  // running length at the end of each edge
    std::optional<ParticleAttraction> _attraction;
    std::vector<Particle> _particles;
    uint32_t _state = 1;
    bool _emitting = false;
    float _time = 0;  // since Play
    int _burstsDone = 0;
    float _rateCarry = 0;
    int _emitted = 0;
};

}  // namespace engine::anim
