// Mixer groups in a chain to a master group, driven by named exposed parameters in decibels or pitch ratios.
#pragma once

#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace engine::audio {

// At or below this level a group is silent.
inline constexpr float kMuteDecibels = -80.0f;
inline constexpr float kMaxDecibels = 20.0f;

// 10^(dB/20), and exactly 0 at or below kMuteDecibels.
float DecibelsToGain(float decibels);

// A node of the mixer. Sources hold their output group by shared pointer, so a group outlives its mixer
// for as long as something plays through it.
class AudioMixerGroup {
public:
    AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent)
        : _name(std::move(name)), _parent(std::move(parent)) {}

    const std::string& Name() const { return _name; }
    const std::shared_ptr<AudioMixerGroup>& Parent() const { return _parent; }

    // This group's own level, clamped to [kMuteDecibels, kMaxDecibels].
    float VolumeDecibels() const { return _volumeDb; }
    void SetVolumeDecibels(float db);
    // This group's own pitch ratio, at least 0.
    float Pitch() const { return _pitch; }
    void SetPitch(float pitch);

    // Products down the chain to the root.
    float EffectiveGain() const;
    float EffectivePitch() const;

private:
    std::string _name;
    std::shared_ptr<AudioMixerGroup> _parent;
    float _volumeDb = 0;
    float _pitch = 1;
};

class AudioMixer {
public:
    enum class ParameterKind { Volume, Pitch };

    // The first group added is the root and takes no parent; later groups need an existing parent.
    // Throws std::invalid_argument on a duplicate name or an unknown parent.
    std::shared_ptr<AudioMixerGroup> AddGroup(const std::string& name, const std::string& parent = {});
    std::shared_ptr<AudioMixerGroup> FindGroup(const std::string& name) const;
    const std::vector<std::shared_ptr<AudioMixerGroup>>& Groups() const { return _groups; }

    // Exposes a group's volume (dB) or pitch (ratio) under a parameter name. Throws std::invalid_argument
    // on an unknown group or an already exposed name.
    void Expose(const std::string& parameter, const std::string& group, ParameterKind kind);

    // Sets an exposed parameter; false (and no change) when no parameter has that name.
    bool SetFloat(const std::string& name, float value);
    // Reads the parameter's current value (dB, or the pitch ratio); false when unknown.
    bool GetFloat(const std::string& name, float& value) const;

    // Builds a mixer from {"groups": [{"name", "parent"?, "volume"?, "pitch"?}, ...]}, where "volume" and
    // "pitch" name the parameters exposing that group. On bad data returns null with the reason in error,
    // naming the source (a file name) and the entry.
    static std::shared_ptr<AudioMixer> FromJson(const nlohmann::json& json, const std::string& source,
                                                std::string& error);
    static std::shared_ptr<AudioMixer> LoadFile(const std::string& path, std::string& error);

private:
    struct Parameter {
        std::shared_ptr<AudioMixerGroup> group;
        ParameterKind kind;
    };
    std::vector<std::shared_ptr<AudioMixerGroup>> _groups;
    std::map<std::string, Parameter> _parameters;
};

}  // namespace engine::audio
