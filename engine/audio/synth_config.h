// The sound definitions file: named tone and music parameters read from JSON and checked.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/synth.h"

namespace engine::audio {

// {"sampleRate": 44100, "sounds": {"Name": {tone}, ...}, "music": {"Name": {music}, ...}}
// A tone: "wave", "frequency", "endFrequency", "duration", "attack", "decay", "sustain", "volume",
// "arpeggio" (semitones), "seed". Music: "tempo", "stepsPerBeat", "melodyWave", "melodyVolume", "melody"
// (note names, "-" a rest), "bassWave", "bassVolume", "bassSteps", "bass". Unknown keys are errors, so a
// misspelt key is not silently ignored.
struct SynthConfig {
    int sampleRate = 44100;
    std::vector<std::pair<std::string, ToneParams>> sounds;  // in file order
    std::vector<std::pair<std::string, MusicParams>> music;

    // False with the reason in error, naming source (the file) and the entry.
    static bool FromJson(const nlohmann::ordered_json& json, const std::string& source, SynthConfig& out,
                         std::string& error);
    static bool LoadFile(const std::string& path, SynthConfig& out, std::string& error);
};

}  // namespace engine::audio
