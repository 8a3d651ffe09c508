// Keyframed float curve: evaluation and JSON form.
#include "engine/anim/animation_curve.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace engine::anim {

namespace {
// Compares time alone, so keys at the same time count as equal and keep the order in which they
// were given or added.
bool ByTime(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

// A missing optional field reads as 0, while a wrong type or a value that is not finite throws
// even for an optional one. `index` only serves the messages.
float ReadNumber(const nlohmann::json& key, const char* field, size_t index, bool required) {
    auto it = key.find(field);
    if (it == key.end()) {
        if (required) throw std::invalid_argument(fmt::format("curve key {} has no \"{}\"", index, field));
        return 0.0f;
    }
    if (!it->is_number())
        throw std::invalid_argument(fmt::format("curve key {}: \"{}\" is not a number", index, field));
    float v = it->get<float>();
    // A JSON number such as 1e39 fits a double but overflows float. An infinite time or value
    // would turn the arithmetic in Evaluate into infinities or NaN.
    if (!std::isfinite(v))
        throw std::invalid_argument(fmt::format("curve key {}: \"{}\" is not finite", index, field));
    return v;
}
}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
    // Evaluate and AddKey search by bisection, which needs the keys in time order.
    std::stable_sort(_keys.begin(), _keys.end(), ByTime);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero, so the slope is then 0. For Linear(0, 0, 2, 4) the slope
    // is 2, and Evaluate(1) gives 0.5 + 2 - 0.5 = 2.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

void AnimationCurve::AddKey(Keyframe key) {
    // Inserting after any keys of the same time matches the stable sort in the constructor.
    auto at = std::upper_bound(_keys.begin(), _keys.end(), key, ByTime);
    _keys.insert(at, key);
}

float AnimationCurve::Evaluate(float t) const {
    if (_keys.empty()) return 0.0f;
    // First key strictly after t: the segment ends there, so its length is never zero.
    auto next = std::upper_bound(_keys.begin(), _keys.end(), t,
                                 [](float time, const Keyframe& k) { return time < k.time; });
    if (next == _keys.begin()) return _keys.front().value;
    // Also taken when t is exactly the last key's time, and for a NaN t, which compares less than
    // no key.
    if (next == _keys.end()) return _keys.back().value;
    // Where two keys share a time, the later one starts the segment, so the curve jumps there:
    // with keys at 0, 1, 1 and 2, t = 1 gives the value of the second key at 1.
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    float length = b.time - a.time;
    float s = (t - a.time) / length;
    float s2 = s * s;
    float s3 = s2 * s;
    // Hermite weights for s in [0, 1). Tangents are slopes per unit of time, hence the factor
    // `length` below. For EaseInOut(0, 0, 1, 10) at 0.25, h01 is 0.15625 and the result 1.5625.
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    return h00 * a.value + h10 * length * a.outTangent + h01 * b.value + h11 * length * b.inTangent;
}

AnimationCurve AnimationCurve::FromJson(const nlohmann::json& json) {
    if (!json.is_object()) throw std::invalid_argument("curve is not a JSON object");
    auto keys = json.find("keys");
    if (keys == json.end()) throw std::invalid_argument("curve has no \"keys\"");
    if (!keys->is_array()) throw std::invalid_argument("curve \"keys\" is not an array");
    std::vector<Keyframe> out;
    out.reserve(keys->size());
    // The keys may come in any order, since the constructor sorts them; error messages give the
    // position in the array as read.
    for (size_t i = 0; i < keys->size(); ++i) {
        const auto& k = (*keys)[i];
        if (!k.is_object()) throw std::invalid_argument(fmt::format("curve key {} is not an object", i));
        out.push_back({ReadNumber(k, "time", i, true), ReadNumber(k, "value", i, true),
                       ReadNumber(k, "inTangent", i, false), ReadNumber(k, "outTangent", i, false)});
    }
    return AnimationCurve(std::move(out));
}

nlohmann::json AnimationCurve::ToJson() const {
    nlohmann::json keys = nlohmann::json::array();
    for (const auto& k : _keys)
        keys.push_back(
            {{"time", k.time}, {"value", k.value}, {"inTangent", k.inTangent}, {"outTangent", k.outTangent}});
    return {{"keys", keys}};
}

// Compares floats exactly, without a tolerance; curves with different numbers of keys are unequal.
bool AnimationCurve::operator==(const AnimationCurve& o) const {
    return std::equal(_keys.begin(), _keys.end(), o._keys.begin(), o._keys.end(),
                      [](const Keyframe& a, const Keyframe& b) {
                          return a.time == b.time && a.value == b.value && a.inTangent == b.inTangent &&
                                 a.outTangent == b.outTangent;
                      });
}

void to_json(nlohmann::json& json, const AnimationCurve& curve) {
    json = curve.ToJson();
}
void from_json(const nlohmann::json& json, AnimationCurve& curve) {
    // If FromJson throws, the assignment does not happen and `curve` keeps its old keys.
    curve = AnimationCurve::FromJson(json);
}

}  // namespace engine::anim
