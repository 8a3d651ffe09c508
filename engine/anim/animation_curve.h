// Keyframed float curve: cubic Hermite segments between keys, held flat outside the first and last key.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace engine::anim {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at this key
    float outTangent = 0;  // slope leaving this key
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are kept sorted by time (stable for equal times).
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1): both tangents are the slope.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // An S-curve from (t0, v0) to (t1, v1) with flat tangents at both ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    // Value at time t. No keys gives 0; before the first key its value, after the last key its value.
    float Evaluate(float t) const;

    const std::vector<Keyframe>& Keys() const { return _keys; }
    int Length() const { return static_cast<int>(_keys.size()); }
    void AddKey(Keyframe key);

    // {"keys":[{"time":0,"value":0,"inTangent":0,"outTangent":0},...]}. Tangents may be left out (0).
    // Malformed data throws std::invalid_argument saying which key and field is wrong.
    static AnimationCurve FromJson(const nlohmann::json& json);
    nlohmann::json ToJson() const;

    bool operator==(const AnimationCurve&) const;

private:
    std::vector<Keyframe> _keys;
};

// Hooks so a curve can sit in any JSON-serialised record.
void to_json(nlohmann::json& json, const AnimationCurve& curve);
void from_json(const nlohmann::json& json, AnimationCurve& curve);

}  // namespace engine::anim
