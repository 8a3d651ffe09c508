// Builds clips from parameters: swept tones with an envelope, arpeggios, and looping two-voice music.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine::audio {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

const char* WaveformName(Waveform wave);
// Lower-case names as WaveformName gives them; false for anything else.
bool ParseWaveform(std::string_view text, Waveform& wave);

// One sound effect. Noise holds a new random value frequency times per second, so the frequency sweep
// colours it too.
struct ToneParams {
    Waveform wave = Waveform::Sine;
    float frequency = 440;     // Hz at the start
    float endFrequency = 440;  // Hz at the end (an exponential sweep)
    float duration = 0.2f;     // seconds
    float attack = 0.005f;     // seconds from silence to full level
    float decay = 0.05f;       // seconds from the sustain level to silence at the end
    float sustain = 1;         // level reached at the start of the decay, falling from 1 after the attack
    float volume = 0.5f;       // peak amplitude, 0..1
    // Semitone offsets played one after another, the duration split evenly; each note gets its own
    // envelope. Empty: one note.
    std::vector<float> arpeggio;
    uint32_t seed = 1;  // noise only
};

// A loop of equal steps: the melody has one entry per step, the bass one per bassSteps steps; a
// frequency of 0 is a rest. The loop lasts as long as the longer line; the shorter one repeats.
struct MusicParams {
    float tempo = 120;  // beats per minute
    int stepsPerBeat = 2;
    Waveform melodyWave = Waveform::Triangle;
    float melodyVolume = 0.25f;
    std::vector<float> melody;
    Waveform bassWave = Waveform::Sine;
    float bassVolume = 0.3f;
    int bassSteps = 4;
    std::vector<float> bass;
};

class Synth {
public:
    // Mono float clips; the same parameters always give the same samples.
    static AudioClipPtr Tone(const std::string& name, const ToneParams& params, int sampleRate);
    static AudioClipPtr Music(const std::string& name, const MusicParams& params, int sampleRate);
    // The same clips, their samples made on first use.
    static AudioClipPtr DeferredTone(const std::string& name, const ToneParams& params, int sampleRate);
    static AudioClipPtr DeferredMusic(const std::string& name, const MusicParams& params, int sampleRate);
    static std::vector<float> ToneSamples(const ToneParams& params, int sampleRate);
    static std::vector<float> MusicSamples(const MusicParams& params, int sampleRate);

    // round(sampleRate × seconds).
    static size_t SampleCount(double seconds, int sampleRate);
    // Seconds of one loop of the music.
    static double MusicLength(const MusicParams& params);
    // Scientific pitch names, A4 = 440 Hz: "C4", "F#3", "Bb2" (octaves 0..8). False otherwise.
    static bool NoteFrequency(std::string_view note, float& hertz);
};

}  // namespace engine::audio
