// A float range with evaluation, fraction, clamping and a random pick.
#pragma once

namespace game::foundation {

// Min and Max are the saved fields; data may give Min above Max, which only Clamp refuses.
class FloatMinMax {
public:
    float Min = 0.0f;
    float Max = 1.0f;

    FloatMinMax() = default;
    // The smaller becomes Min, the larger Max.
    FloatMinMax(float min, float max);
    static FloatMinMax Create(float max, float min) { return FloatMinMax(min, max); }
    static FloatMinMax CreatePlusMinus(float value);

    // Min + clamp01(value) × (Max − Min).
    float Evaluate(float value) const;
    // Where value lies in the range, 0..1; 0 for an empty range.
    float GetFracture(float value) const;
    bool Contains(float value) const { return Min <= value && value <= Max; }
    // Throws std::invalid_argument when Min is above Max.
    float Clamp(float value) const;
    // Uniform in [Min, Max], both ends included.
    float Randomize() const;

    template <class V>
    void Fields(V& v) {
        v("Min", Min);
        v("Max", Max);
    }
};

}  // namespace game::foundation
