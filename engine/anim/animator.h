// Named animation parameters (floats, bools, ints and triggers) that behaviours set and views read.
#pragma once

#include <string_view>
#include <unordered_map>

#include "engine/core/component.h"

namespace engine::anim {

class Animator final : public Component {
public:
    // The id of a parameter name; the same name always gives the same id.
    static int StringToHash(std::string_view name);

    void SetFloat(int id, float value) { _floats[id] = value; }
    float GetFloat(int id) const { return Find(_floats, id, 0.0f); }
    void SetBool(int id, bool value) { _bools[id] = value; }
    bool GetBool(int id) const { return Find(_bools, id, false); }
    void SetInteger(int id, int value) { _ints[id] = value; }
    int GetInteger(int id) const { return Find(_ints, id, 0); }
    // A trigger stays set until a view consumes it (or it is reset); SetTrigger also counts the calls.
    void SetTrigger(int id) {
        _triggers[id] = true;
        ++_triggerCounts[id];
    }
    void ResetTrigger(int id) { _triggers[id] = false; }
    bool GetTrigger(int id) const { return Find(_triggers, id, false); }
    // Whether the trigger was set; clears it.
    bool ConsumeTrigger(int id) {
        const bool set = GetTrigger(id);
        _triggers[id] = false;
        return set;
    }
    int TriggerCount(int id) const { return Find(_triggerCounts, id, 0); }

    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }

private:
    template <class T>
    static T Find(const std::unordered_map<int, T>& map, int id, T fallback) {
        auto it = map.find(id);
        return it == map.end() ? fallback : it->second;
    }
    std::unordered_map<int, float> _floats;
    std::unordered_map<int, bool> _bools;
    std::unordered_map<int, int> _ints;
    std::unordered_map<int, bool> _triggers;
    std::unordered_map<int, int> _triggerCounts;
};

}  // namespace engine::anim
