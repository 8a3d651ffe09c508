// Builds clips from parameters.
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::audio {

namespace {

constexpr double kTau = 2.0 * std::numbers::pi;

// Produces one sample per call and carries the phase from call to call, so the pitch can change
// between samples without a jump in the wave. Callers restart a note by setting phase to 0; the
// noise sequence runs on regardless.
struct Oscillator {
    Waveform wave;
    uint32_t noiseState;
    double phase = 0;  // in cycles, 0..1
    float held = 0;    // noise value of the current cycle

    // Xorshift never leaves the state 0, so a seed of 0 is replaced by a fixed non-zero one.
    explicit Oscillator(Waveform w, uint32_t seed) : wave(w), noiseState(seed ? seed : 0x9E3779B9u) {
        held = NextNoise();
    }

    float NextNoise() {
        // xorshift32: small, and the same everywhere
        noiseState ^= noiseState << 13;
        noiseState ^= noiseState >> 17;
        noiseState ^= noiseState << 5;
        // Maps the 32-bit state onto -1..1. Seed 1 gives the state 270369 first, and so about
        // -0.9999.
        return static_cast<float>(noiseState) / 2147483648.0f - 1.0f;
    }

    float Sample(double frequency, int rate) {
        float out = 0;
        switch (wave) {
            case Waveform::Sine:
                out = static_cast<float>(std::sin(kTau * phase));
                break;
            case Waveform::Square:
                out = phase < 0.5 ? 1.0f : -1.0f;
                break;
            case Waveform::Triangle:
                // Rises from -1 at phase 0 to 1 at 0.5, then falls back to -1.
                out = static_cast<float>(phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase);
                break;
            case Waveform::Saw:
                out = static_cast<float>(2 * phase - 1);
                break;
            case Waveform::Noise:
                out = held;
                break;
        }
        // The phase moves on after the value is taken, so a note starts at phase 0. At 441 Hz and
        // a rate of 44100 each sample adds 0.01, which makes a cycle of 100 samples.
        phase += frequency / rate;
        if (phase >= 1) {
            // Floor removes several whole cycles at once, for a frequency above the sample rate.
            phase -= std::floor(phase);
            if (wave == Waveform::Noise) held = NextNoise();
        }
        return out;
    }
};

// Level at t seconds into a note of the given length.
float Envelope(double t, double length, double attack, double decay, float sustain) {
    // A short note keeps its attack first and the decay gets what is left: length 0.1, attack 0.08
    // and decay 0.05 leave a decay of 0.02.
    attack = std::min(attack, length);
    decay = std::min(decay, length - attack);
    if (t < attack) return static_cast<float>(t / attack);
    double decayStart = length - decay;
    if (t >= decayStart) {
        if (decay <= 0) return 0;
        return static_cast<float>(sustain * std::max(0.0, (length - t) / decay));
    }
    double holdLength = decayStart - attack;
    double k = holdLength > 0 ? (t - attack) / holdLength : 1.0;
    // The level falls in a straight line from 1 to sustain during the hold. With length 1, attack
    // 0.1, decay 0.2 and sustain 0.5, the level is 0.75 at t = 0.45, and 0.25 at t = 0.9, halfway
    // through the decay.
    return static_cast<float>(1.0 + (sustain - 1.0) * k);
}

}  // namespace

const char* WaveformName(Waveform wave) {
    switch (wave) {
        case Waveform::Sine:
            return "sine";
        case Waveform::Square:
            return "square";
        case Waveform::Triangle:
            return "triangle";
        case Waveform::Saw:
            return "saw";
        case Waveform::Noise:
            return "noise";
    }
    return "?";
}

bool ParseWaveform(std::string_view text, Waveform& wave) {
    // A new waveform must be added here as well as to WaveformName, or its name will not parse. On
    // failure wave is left untouched.
    for (Waveform w : {Waveform::Sine, Waveform::Square, Waveform::Triangle, Waveform::Saw, Waveform::Noise})
        if (text == WaveformName(w)) {
            wave = w;
            return true;
        }
    return false;
}

size_t Synth::SampleCount(double seconds, int sampleRate) {
    // Written as a negation so that NaN also gives 0.
    if (!(seconds > 0) || sampleRate <= 0) return 0;
    // Halves round up: 0.25 s at 22050 Hz is 5512.5, so 5513 samples.
    return static_cast<size_t>(std::llround(seconds * sampleRate));
}

AudioClipPtr Synth::Tone(const std::string& name, const ToneParams& p, int sampleRate) {
    return AudioClip::FromFloat(name, 1, sampleRate, ToneSamples(p, sampleRate));
}

AudioClipPtr Synth::DeferredTone(const std::string& name, const ToneParams& p, int sampleRate) {
    // The length is announced before any sample exists, so it must come from the same SampleCount
    // call that ToneSamples makes. The lambda copies p, because the caller's parameters may be
    // gone when it runs.
    return AudioClip::Deferred(name, 1, sampleRate, SampleCount(p.duration, sampleRate),
                               [p, sampleRate] { return ToneSamples(p, sampleRate); });
}

AudioClipPtr Synth::Music(const std::string& name, const MusicParams& p, int sampleRate) {
    return AudioClip::FromFloat(name, 1, sampleRate, MusicSamples(p, sampleRate));
}

AudioClipPtr Synth::DeferredMusic(const std::string& name, const MusicParams& p, int sampleRate) {
    return AudioClip::Deferred(name, 1, sampleRate, SampleCount(MusicLength(p), sampleRate),
                               [p, sampleRate] { return MusicSamples(p, sampleRate); });
}

std::vector<float> Synth::ToneSamples(const ToneParams& p, int sampleRate) {
    size_t count = SampleCount(p.duration, sampleRate);
    std::vector<float> out(count, 0.0f);
    std::vector<float> notes = p.arpeggio.empty() ? std::vector<float>{0.0f} : p.arpeggio;
    // Taken from the rounded sample count, not from the duration, so the notes fill the buffer
    // exactly.
    double noteLength = static_cast<double>(count) / sampleRate / notes.size();
    double ratio = (p.frequency > 0 && p.endFrequency > 0) ? p.endFrequency / p.frequency : 1.0;
    Oscillator osc(p.wave, p.seed);
    size_t currentNote = 0;
    for (size_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / sampleRate;
        // The limit keeps a rounding error near the end from indexing past the last note.
        size_t note = std::min(notes.size() - 1, static_cast<size_t>(t / noteLength));
        if (note != currentNote) {
            currentNote = note;
            osc.phase = 0;  // each note of an arpeggio strikes fresh
        }
        // Reaches exactly 1 on the last sample; a single sample would otherwise divide by zero.
        double progress = count > 1 ? static_cast<double>(i) / (count - 1) : 0.0;
        // The sweep spans the whole tone and each note's offset multiplies it. From 440 to 880 Hz
        // the middle is about 622 Hz, and an offset of 12 semitones doubles that to about 1245.
        double frequency = p.frequency * std::pow(ratio, progress) * std::exp2(notes[note] / 12.0);
        double inNote = t - note * noteLength;
        float level = Envelope(inNote, noteLength, p.attack, p.decay, p.sustain);
        out[i] = std::clamp(osc.Sample(frequency, sampleRate) * level * p.volume, -1.0f, 1.0f);
    }
    return out;
}

double Synth::MusicLength(const MusicParams& p) {
    if (!(p.tempo > 0) || p.stepsPerBeat <= 0) return 0;
    // A melody of 16 steps against 3 bass notes of 4 steps gives 16. At tempo 120 with 2 steps per
    // beat that is 16 * 60 / 240 = 4 seconds.
    size_t steps = std::max(p.melody.size(), p.bass.size() * static_cast<size_t>(std::max(p.bassSteps, 1)));
    return steps * 60.0 / (p.tempo * p.stepsPerBeat);
}

std::vector<float> Synth::MusicSamples(const MusicParams& p, int sampleRate) {
    // This is 0 when MusicLength rejects the tempo or the steps, so the sample loops below do not
    // run with an unusable step.
    size_t count = SampleCount(MusicLength(p), sampleRate);
    std::vector<float> out(count, 0.0f);
    double step = 60.0 / (p.tempo * p.stepsPerBeat);
    // One line: notes of noteSteps steps each, repeated to fill the loop.
    auto render = [&](const std::vector<float>& line, int noteSteps, Waveform wave, float volume,
                      uint32_t seed) {
        if (line.empty()) return;
        double noteLength = step * noteSteps;
        // Short notes fade over 40% of their length, longer ones over 0.08 s: a note of 0.1 s gets
        // 0.04.
        double release = std::min(0.08, noteLength * 0.4);
        Oscillator osc(wave, seed);
        // No real index has this value, so the first sample already counts as a new note.
        size_t currentNote = SIZE_MAX;
        for (size_t i = 0; i < count; ++i) {
            double t = static_cast<double>(i) / sampleRate;
            size_t index = static_cast<size_t>(t / noteLength);
            if (index != currentNote) {
                currentNote = index;
                osc.phase = 0;
            }
            float frequency = line[index % line.size()];
            // A rest adds nothing and leaves the oscillator where it is.
            if (frequency <= 0) continue;
            double inNote = t - index * noteLength;
            float level = Envelope(inNote, noteLength, 0.01, release, 0.6f);
            out[i] += osc.Sample(frequency, sampleRate) * level * volume;
        }
    };
    render(p.melody, 1, p.melodyWave, p.melodyVolume, 1);
    render(p.bass, std::max(p.bassSteps, 1), p.bassWave, p.bassVolume, 2);
    // Clamped only after both lines are summed, so that one line can still bring the other's peak
    // back into range.
    for (float& s : out) s = std::clamp(s, -1.0f, 1.0f);
    return out;
}

bool Synth::NoteFrequency(std::string_view note, float& hertz) {
    static constexpr int kOffsets[] = {9, 11, 0, 2, 4, 5, 7};  // A..G from C
    if (note.size() < 2 || note.size() > 3) return false;
    char letter = note[0];
    if (letter < 'A' || letter > 'G') return false;
    int semitone = kOffsets[letter - 'A'];
    size_t pos = 1;
    if (note[pos] == '#' || note[pos] == 'b') {
        semitone += note[pos] == '#' ? 1 : -1;
        ++pos;
    }
    // After an accidental pos may be past the end, as in "C#". The first test catches that before
    // note[pos] is read.
    if (pos != note.size() - 1 || note[pos] < '0' || note[pos] > '8') return false;
    int octave = note[pos] - '0';
    // A4 gives 12 * 5 + 9 = 69, the 440 Hz reference, and C4 gives 60, about 261.6 Hz. Accidentals
    // may cross the octave: "Cb4" is 59, the same as "B3".
    int midi = 12 * (octave + 1) + semitone;
    hertz = static_cast<float>(440.0 * std::exp2((midi - 69) / 12.0));
    return true;
}

}  // namespace engine::audio
