// Particle emission, motion and attraction.
#include "engine/anim/particle_simulation.h"

#include <algorithm>
#include <cmath>

namespace engine::anim {

namespace {
constexpr float kPi = 3.14159265358979f;
// Shortest pull time in seconds, so that Step never divides by a zero travel.
constexpr float kMinTravel = 1e-3f;
}  // namespace

ParticleSimulation::ParticleSimulation(ParticleEmitterDef def) {
    SetDef(std::move(def));
}

// Restarts the random sequence from the seed but leaves live particles and the emission clock as
// they are. A negative maximum becomes 0 before it is cast to an unsigned size.
void ParticleSimulation::SetDef(ParticleEmitterDef def) {
    _def = std::move(def);
    _def.maxParticles = std::max(0, _def.maxParticles);
    // Xorshift started at 0 stays at 0, so a zero seed is replaced.
    _state = _def.seed != 0 ? _def.seed : 1;
    _particles.reserve(static_cast<size_t>(_def.maxParticles));
}

float ParticleSimulation::Range(float a, float b) {
    // xorshift32
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    // The top 24 bits fit a float exactly, giving u in [0, 1). Each call advances the state, so
    // reordering calls changes what a given seed produces.
    const float u = static_cast<float>(_state >> 8) / static_cast<float>(1u << 24);
    return a + (b - a) * u;
}

Color ParticleSimulation::ColorAt(float t) const {
    const auto& keys = _def.colorOverLife;
    if (keys.empty()) return Color::White();
    if (t <= keys.front().time) return keys.front().color;
    for (size_t i = 1; i < keys.size(); ++i) {
        // Stops at the first key not before t, which relies on keys in ascending time.
        if (t > keys[i].time) continue;
        const ColorKey &a = keys[i - 1], &b = keys[i];
        const float span = b.time - a.time;
        const float k = span > 0 ? (t - a.time) / span : 1;
        return {a.color.r + (b.color.r - a.color.r) * k, a.color.g + (b.color.g - a.color.g) * k,
                a.color.b + (b.color.b - a.color.b) * k, a.color.a + (b.color.a - a.color.a) * k};
    }
    return keys.back().color;
}

void ParticleSimulation::SetShapeEdges(std::vector<std::pair<Vector2, Vector2>> edges) {
    _edges.clear();
    _edgeEnds.clear();
    float total = 0;
    for (const auto& [a, b] : edges) {
        const Vector2 d = b - a;
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        if (!(length > 0)) continue;  // a point or NaN gives nothing to emit along
        total += length;
        _edges.emplace_back(a, b);
        // Running totals let Spawn pick an edge in proportion to its length: lengths 3 and 1 are
        // stored as 3 and 4.
        _edgeEnds.push_back(total);
    }
}

void ParticleSimulation::Spawn() {
    Particle p;
    if (!_edges.empty()) {
        const float at = Range(0, _edgeEnds.back());
        // With totals 3 and 4, at = 3.5 selects edge 1 and lands halfway along it. The minimum
        // covers rounding that brings `at` up to the full total.
        const size_t i = std::min<size_t>(
            _edges.size() - 1, static_cast<size_t>(std::upper_bound(_edgeEnds.begin(), _edgeEnds.end(), at) -
                                                   _edgeEnds.begin()));
        const float start = i == 0 ? 0 : _edgeEnds[i - 1];
        const float k = std::clamp((at - start) / (_edgeEnds[i] - start), 0.0f, 1.0f);
        const auto& [a, b] = _edges[i];
        p.freePosition = a + (b - a) * k;
    } else {
        // The square root spreads points evenly over the disc's area: a draw of 0.25 gives half
        // the radius, which encloses a quarter of the area.
        const float angle = Range(0, 2 * kPi), radius = _def.shapeRadius * std::sqrt(Range(0, 1));
        p.freePosition = {std::cos(angle) * radius, std::sin(angle) * radius};
    }
    p.position = p.freePosition;
    // The spread is the full angle, so 60 degrees means up to 30 to either side.
    const float direction = (_def.directionDegrees + Range(-0.5f, 0.5f) * _def.spreadDegrees) * kPi / 180.0f;
    const float speed = Range(_def.speedMin, _def.speedMax);
    p.velocity = {std::cos(direction) * speed, std::sin(direction) * speed};
    p.lifetime = std::max(1e-3f, Range(_def.lifetimeMin, _def.lifetimeMax));
    p.startSize = p.size = Range(_def.sizeMin, _def.sizeMax);
    p.color = ColorAt(0);
    _particles.push_back(p);
    ++_emitted;
}

void ParticleSimulation::Emit(int count) {
    // Particles over the maximum are dropped, not emitted later.
    for (int i = 0; i < count && LiveCount() < _def.maxParticles; ++i) Spawn();
}

void ParticleSimulation::Play() {
    _emitting = true;
    _time = 0;
    _burstsDone = 0;
    _rateCarry = 0;
    if (_def.burstCycles > 0 && _def.burstCount > 0) {
        Emit(_def.burstCount);
        // Burst 0 has just been emitted, so Step continues with burst 1. Particles from an earlier
        // play stay alive.
        _burstsDone = 1;
    }
}

void ParticleSimulation::Stop(bool clear) {
    // Without `clear`, live particles go on moving and ageing in Step.
    _emitting = false;
    if (clear) _particles.clear();
}

void ParticleSimulation::Step(float dt) {
    if (!(dt > 0)) return;
    if (_emitting) {
        _time += dt;
        // Burst n is due at n times the interval, and a long step catches up: with interval 0.5
        // and a first step of 1.2, bursts 1 and 2 both fire.
        while (_def.burstCount > 0 && _burstsDone < _def.burstCycles &&
               _time + 1e-6f >= static_cast<float>(_burstsDone) * _def.burstInterval) {
            Emit(_def.burstCount);
            ++_burstsDone;
        }
        const bool streaming = _def.ratePerSecond > 0 && (_def.looping || _time < _def.duration);
        if (streaming) {
            // The fraction is carried over so the rate holds at any step length: 90 per second at
            // 1/60 s adds 1.5, emitting 1, then 2.
            _rateCarry += _def.ratePerSecond * dt;
            const int n = static_cast<int>(_rateCarry);
            _rateCarry -= static_cast<float>(n);
            Emit(n);
        }
        _emitting = streaming || (_def.burstCount > 0 && _burstsDone < _def.burstCycles);
    }
    // Clamped so that a strong drag or a long step halts a particle instead of reversing it.
    const float keep = std::clamp(1 - _def.drag * dt, 0.0f, 1.0f);
    std::vector<Particle> arrived;
    std::erase_if(_particles, [&](Particle& p) {
        const float before = p.age;
        p.age += dt;
        p.velocity = (p.velocity + _def.gravity * dt) * keep;
        p.freePosition = p.freePosition + p.velocity * dt;
        p.position = p.freePosition;
        float lifeShare;
        bool gone = false;
        const auto withinRange = [&] {
            const Vector2 d = _attraction->target - p.freePosition;
            return std::sqrt(d.x * d.x + d.y * d.y) <= _attraction->range;
        };
        // A negative `pullStart` means not yet pulled. Once begun, the pull goes on even if the
        // particle leaves the range.
        if (_attraction && p.age >= _attraction->delay && (p.pullStart >= 0 || withinRange())) {
            if (p.pullStart < 0) {
                // Starts the pull at the delay itself when this step crosses it: with delay 0.5
                // and age going from 0.49 to 0.51, it starts at 0.5.
                p.pullStart = std::max(_attraction->delay, before);
                p.travel = std::max(kMinTravel, Range(_attraction->travelMin, _attraction->travelMax));
            }
            const float s = std::min(1.0f, (p.age - p.pullStart) / p.travel);
            const float e = tween::Evaluate(_attraction->ease, s);
            const Vector2 target = _attraction->target;
            // The free motion goes on underneath, and the shown position blends from it to the
            // target as e goes from 0 to 1.
            p.position = p.freePosition + (target - p.freePosition) * e;
            const Vector2 left = target - p.position;
            gone = s >= 1 || std::sqrt(left.x * left.x + left.y * left.y) <= _attraction->arrivalRadius;
            if (gone) p.position = target;
            // Colour and size now run to the moment of arrival instead of the lifetime: a pull
            // starting at 0.5 with travel 1 is half done at age 0.75.
            lifeShare = std::min(1.0f, p.age / (p.pullStart + p.travel));
        } else {
            lifeShare = std::min(1.0f, p.age / p.lifetime);
            // While an attraction is set, particles outlive their lifetime, waiting for the delay
            // or the range.
            if (p.age >= p.lifetime && !_attraction) return true;  // died of age
        }
        p.size = p.startSize * (1 + (_def.endSizeFactor - 1) * lifeShare);
        p.color = ColorAt(lifeShare);
        if (gone) arrived.push_back(p);
        return gone;
    });
    // Called after the erase has finished, on copies, so a callback that emits or clears particles
    // does not disturb the pass above.
    if (onArrived)
        for (const Particle& p : arrived) onArrived(p);
}

}  // namespace engine::anim
