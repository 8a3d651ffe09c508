// Mixer groups and their exposed parameters.
#include "engine/audio/audio_mixer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/platform/atomic_file.h"
#include "engine/serial/json_parse.h"

namespace engine::audio {

// Computes gain and pitch along chains of mixer groups and lets callers drive group settings by
// parameter name. Each group holds its parent, and the effective values are multiplied afresh up
// to the root on every call, so a change to a parent shows at the next read. A group must be added
// before it is exposed, and a parent before its children; FromJson does both in the order of the
// array. SetFloat and GetFloat then find the group through the parameter map and use its own
// accessors.
float DecibelsToGain(float decibels) {
    if (!(decibels > kMuteDecibels)) return 0.0f;  // NaN reads as silent too
    // 0 dB gives 1, -20 dB gives 0.1 and 20 dB gives 10; higher levels also give 10.
    return std::pow(10.0f, std::min(decibels, kMaxDecibels) / 20.0f);
}

void AudioMixerGroup::SetVolumeDecibels(float db) {
    // NaN fails db == db and is stored as mute, because std::clamp would not turn it into a number
    // in range.
    _volumeDb = (db == db) ? std::clamp(db, kMuteDecibels, kMaxDecibels) : kMuteDecibels;
}

void AudioMixerGroup::SetPitch(float pitch) {
    // The comparison is false for NaN too, so NaN, negative and zero pitches are all stored as 0.
    _pitch = (pitch > 0) ? pitch : 0.0f;
}

float AudioMixerGroup::EffectiveGain() const {
    float gain = 1;
    // Multiplying gains adds decibels: a group at -20 dB under a parent at -20 dB gives 0.1 x 0.1
    // = 0.01. One muted group makes the whole product 0. The walk ends because a parent is set
    // only at construction and so exists before its child, which rules out a cycle.
    for (const AudioMixerGroup* g = this; g; g = g->_parent.get()) gain *= DecibelsToGain(g->_volumeDb);
    return gain;
}

float AudioMixerGroup::EffectivePitch() const {
    float pitch = 1;
    for (const AudioMixerGroup* g = this; g; g = g->_parent.get()) pitch *= g->_pitch;
    return pitch;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(const std::string& name, const std::string& parent) {
    if (name.empty()) throw std::invalid_argument("mixer group without a name");
    if (FindGroup(name)) throw std::invalid_argument(fmt::format("mixer group '{}' exists already", name));
    std::shared_ptr<AudioMixerGroup> parentGroup;
    // The first group becomes the root, which Groups() lists first and which later groups fall
    // back to.
    if (_groups.empty()) {
        if (!parent.empty())
            throw std::invalid_argument(fmt::format("mixer group '{}': the first group is the root", name));
    } else {
        // An empty parent name means the root, so a later group is never left without a parent.
        parentGroup = FindGroup(parent.empty() ? _groups.front()->Name() : parent);
        if (!parentGroup)
            throw std::invalid_argument(fmt::format("mixer group '{}': unknown parent '{}'", name, parent));
    }
    // Reached only after every check has passed, so a rejected group leaves the mixer unchanged.
    _groups.push_back(std::make_shared<AudioMixerGroup>(name, parentGroup));
    return _groups.back();
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(const std::string& name) const {
    for (auto& g : _groups)
        if (g->Name() == name) return g;
    return nullptr;
}

void AudioMixer::Expose(const std::string& parameter, const std::string& group, ParameterKind kind) {
    auto g = FindGroup(group);
    if (!g) throw std::invalid_argument(fmt::format("parameter '{}': unknown group '{}'", parameter, group));
    if (parameter.empty() || _parameters.count(parameter))
        throw std::invalid_argument(fmt::format("parameter '{}' is exposed already", parameter));
    // The parameter shares ownership of the group, so lookups by name need no further search
    // through _groups.
    _parameters.emplace(parameter, Parameter{g, kind});
}

bool AudioMixer::SetFloat(const std::string& name, float value) {
    auto it = _parameters.find(name);
    if (it == _parameters.end()) return false;
    // Going through the setters applies their limits: setting a volume parameter to 30 makes
    // GetFloat read back 20.
    if (it->second.kind == ParameterKind::Volume)
        it->second.group->SetVolumeDecibels(value);
    else
        it->second.group->SetPitch(value);
    return true;
}

bool AudioMixer::GetFloat(const std::string& name, float& value) const {
    auto it = _parameters.find(name);
    if (it == _parameters.end()) return false;
    value = it->second.kind == ParameterKind::Volume ? it->second.group->VolumeDecibels()
                                                     : it->second.group->Pitch();
    return true;
}

std::shared_ptr<AudioMixer> AudioMixer::FromJson(const nlohmann::json& json, const std::string& source,
                                                 std::string& error) {
    auto mixer = std::make_shared<AudioMixer>();
    size_t index = 0;
    try {
        // The contains tests must precede the lookups, because operator[] on a const json object
        // requires the key to exist.
        if (!json.is_object() || !json.contains("groups") || !json["groups"].is_array() ||
            json["groups"].empty())
            throw std::invalid_argument("expected an object with a non-empty \"groups\" array");
        for (const auto& entry : json["groups"]) {
            if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string())
                throw std::invalid_argument(
                    fmt::format("group {}: expected an object with a \"name\"", index));
            auto name = entry["name"].get<std::string>();
            // An absent optional key reads as an empty string, the same as one given as "", while
            // a value of another type throws.
            auto text = [&](const char* key) {
                if (!entry.contains(key)) return std::string();
                if (!entry[key].is_string())
                    throw std::invalid_argument(
                        fmt::format("group '{}': \"{}\" must be a string", name, key));
                return entry[key].get<std::string>();
            };
            auto parent = text("parent");
            auto volume = text("volume");
            auto pitch = text("pitch");
            // Adding comes first because Expose looks the group up by name. A parent listed after
            // its child is unknown at this point and fails the load.
            mixer->AddGroup(name, parent);
            if (!volume.empty()) mixer->Expose(volume, name, ParameterKind::Volume);
            if (!pitch.empty()) mixer->Expose(pitch, name, ParameterKind::Pitch);
            ++index;
        }
    } catch (const std::exception& e) {
        // The exceptions from AddGroup, Expose and the checks above all end here, and the
        // half-built mixer is dropped with the local pointer.
        error = fmt::format("{}: {}", source, e.what());
        return nullptr;
    }
    return mixer;
}

std::shared_ptr<AudioMixer> AudioMixer::LoadFile(const std::string& path, std::string& error) {
    std::string text, why;
    if (!platform::ReadWholeFile(path, text, why)) {
        error = fmt::format("{}: cannot be opened", path);
        return nullptr;
    }
    nlohmann::json json;
    if (!serial::TryParseJsonAs(text, path, json, error)) return nullptr;
    return FromJson(json, path, error);
}

}  // namespace engine::audio
