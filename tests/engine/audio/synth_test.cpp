// Synthesised clips: length, determinism, envelope, sweeps, arpeggios, notes and music loops.
#include "engine/audio/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace engine::audio;

namespace {

// Checks synthesised samples by measuring them instead of comparing them with stored audio. Peak
// reads the loudness of a stretch and ZeroCrossings its frequency, and most expected values follow
// from the sample rate and the parameters. The tests go from single tones, with their length,
// repeatability, envelope, sweep and arpeggio, to note names and looping music with a melody and a
// bass line.
float Peak(const std::vector<float>& s, size_t from, size_t to) {
    float peak = 0;
    for (size_t i = from; i < to && i < s.size(); ++i) peak = std::max(peak, std::fabs(s[i]));
    return peak;
}

// Counts sign changes, with zero taken as positive. A tone crosses twice per cycle, so count /
// seconds / 2 is its frequency. Unlike Peak it does not clip the range: the end must not exceed
// the size.
int ZeroCrossings(const std::vector<float>& s, size_t from, size_t to) {
    int n = 0;
    for (size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0) != (s[i] < 0);
    return n;
}

TEST(SynthTest, SampleCountIsRateTimesDuration) {
    struct Case {
        int rate;
        float duration;
        size_t samples;
    } cases[] = {{44100, 0.25f, 11025}, {22050, 0.1f, 2205}, {8000, 0.0453f, 362}, {44100, 1.2f, 52920}};
    // 8000 x 0.0453 is 362.4 and gives 362 whole samples, so the length may differ from the
    // requested duration by up to one sample.
    for (auto c : cases) {
        ToneParams p;
        p.duration = c.duration;
        auto clip = Synth::Tone("t", p, c.rate);
        EXPECT_EQ(clip->Samples(), c.samples) << c.rate << " Hz, " << c.duration << " s";
        EXPECT_EQ(clip->Frequency(), c.rate);
        EXPECT_EQ(clip->Channels(), 1);
        EXPECT_NEAR(clip->Length(), c.duration, 1.0 / c.rate);
    }
}

TEST(SynthTest, SameParametersGiveTheSameSamples) {
    for (Waveform w :
         {Waveform::Sine, Waveform::Square, Waveform::Triangle, Waveform::Saw, Waveform::Noise}) {
        ToneParams p;
        p.wave = w;
        p.frequency = 300;
        p.endFrequency = 900;
        p.arpeggio = {0, 4, 7};
        // The clip names differ on purpose: equal samples show that the name has no influence on
        // the sound.
        auto a = Synth::Tone("a", p, 22050);
        auto b = Synth::Tone("b", p, 22050);
        EXPECT_EQ(a->FloatData(), b->FloatData()) << WaveformName(w);
        EXPECT_GT(Peak(a->FloatData(), 0, a->Samples()), 0.1f) << WaveformName(w);
    }
    ToneParams noise;
    noise.wave = Waveform::Noise;
    noise.frequency = noise.endFrequency = 8000;
    auto first = Synth::Tone("n", noise, 22050);
    // The seed is the sole change, so it alone must account for the different noise.
    noise.seed = 2;
    EXPECT_NE(first->FloatData(), Synth::Tone("n", noise, 22050)->FloatData());
}

TEST(SynthTest, EnvelopeRisesHoldsAndFallsWithinTheVolume) {
    ToneParams p;
    p.wave = Waveform::Square;
    p.frequency = p.endFrequency = 100;
    p.duration = 1;
    p.attack = 0.1f;
    p.decay = 0.2f;
    p.volume = 0.5f;
    // At 1000 Hz an index is a time in milliseconds, and a square wave's absolute value is the
    // envelope itself. Index 50 is half of the 100 ms attack, so 0.5 x 0.5 = 0.25; the decay
    // covers the last 200 ms, which puts its middle at 900.
    auto s = Synth::Tone("env", p, 1000)->FloatData();
    EXPECT_EQ(s[0], 0.0f);
    EXPECT_NEAR(std::fabs(s[50]), 0.25f, 0.01f);   // half-way up the attack
    EXPECT_NEAR(Peak(s, 100, 800), 0.5f, 1e-6f);   // full level until the decay
    EXPECT_NEAR(std::fabs(s[900]), 0.25f, 0.01f);  // half-way down
    EXPECT_LT(std::fabs(s.back()), 0.01f);
    EXPECT_LE(Peak(s, 0, s.size()), 0.5f);

    p.sustain = 0.2f;  // falls to the sustain level before the decay
    auto held = Synth::Tone("env", p, 1000)->FloatData();
    // Sustain is a fraction of the volume, 0.2 x 0.5 = 0.1, reached just before the decay starts
    // at 800.
    EXPECT_NEAR(std::fabs(held[799]), 0.1f, 0.01f);
}

TEST(SynthTest, SweepRaisesThePitchOverTheClip) {
    ToneParams p;
    p.frequency = 200;
    p.endFrequency = 800;
    p.duration = 1;
    auto s = Synth::Tone("sweep", p, 44100)->FloatData();
    int early = ZeroCrossings(s, 0, 4410);
    int late = ZeroCrossings(s, s.size() - 4410, s.size());
    // The sweep is exponential, 200 x 4^t over the one second. Each window is 0.1 s long and is
    // compared with the frequency at its middle: about 214 Hz at t = 0.05 and 746 Hz at t = 0.95.
    EXPECT_NEAR(early / 0.1 / 2, 200 * std::pow(4.0, 0.05), 15);
    EXPECT_NEAR(late / 0.1 / 2, 800 * std::pow(4.0, -0.05), 40);
}

TEST(SynthTest, ArpeggioStrikesEachNoteFresh) {
    ToneParams p;
    p.wave = Waveform::Sine;
    p.frequency = p.endFrequency = 440;
    p.duration = 0.4f;
    p.attack = 0.01f;
    p.decay = 0.02f;
    p.arpeggio = {0, 12};
    auto s = Synth::Tone("chime", p, 10000)->FloatData();
    EXPECT_LT(std::fabs(s[2000]), 0.01f);  // the second note starts from silence
    // Two notes share 0.4 s, so each has 2000 samples. The windows stay clear of the attack and
    // decay, and 12 semitones double 440 to 880 Hz.
    EXPECT_NEAR(ZeroCrossings(s, 300, 1700) / 0.14 / 2, 440, 15);
    EXPECT_NEAR(ZeroCrossings(s, 2300, 3700) / 0.14 / 2, 880, 25);
}

TEST(SynthTest, NoteNames) {
    struct Case {
        const char* note;
        bool ok;
        float hz;
    } cases[] = {{"A4", true, 440},       {"C4", true, 261.626f}, {"A#4", true, 466.164f},
                 {"Bb4", true, 466.164f}, {"C0", true, 16.3516f}, {"B8", true, 7902.13f},
                 {"E2", true, 82.4069f},  {"H4", false, 0},       {"A9", false, 0},
                 {"A", false, 0},         {"C#", false, 0},       {"a4", false, 0},
                 {"C4 ", false, 0},       {"-", false, 0}};
    for (auto c : cases) {
        float hz = 0;
        EXPECT_EQ(Synth::NoteFrequency(c.note, hz), c.ok) << c.note;
        // The frequency is compared for accepted names alone; for refused ones the table's 0 is a
        // filler.
        if (c.ok) {
            EXPECT_NEAR(hz, c.hz, 0.01f) << c.note;
        }
    }
}

TEST(SynthTest, MusicLoopLengthFollowsTheLongerLine) {
    MusicParams m;
    m.tempo = 120;
    m.stepsPerBeat = 2;
    // 120 beats per minute with 2 steps each are 4 steps per second, so 32 steps last 8 s, or
    // 64000 samples at 8000 Hz.
    m.melody.assign(32, 440.0f);
    m.bassSteps = 4;
    m.bass = {110, 0};  // 8 steps, repeated four times
    EXPECT_DOUBLE_EQ(Synth::MusicLength(m), 8.0);
    auto clip = Synth::Music("loop", m, 8000);
    EXPECT_EQ(clip->Samples(), 64000u);
    EXPECT_EQ(clip->FloatData(), Synth::Music("loop", m, 8000)->FloatData());

    // The melody now takes 4 steps, 1 s, against 2 notes x 4 steps = 2 s of bass.
    m.melody.resize(4);
    EXPECT_DOUBLE_EQ(Synth::MusicLength(m), 2.0);  // now the bass is longer
    m.melody.clear();
    // The bass rests in its second note: steps 4..7 are silent.
    auto bassOnly = Synth::Music("bass", m, 8000)->FloatData();
    EXPECT_GT(Peak(bassOnly, 0, 8000), 0.1f);
    // A frequency of 0 is a rest. Its four steps are the second second, samples 8000 to 16000, and
    // exact zero means that nothing of the first note rings on into it.
    EXPECT_EQ(Peak(bassOnly, 8000, 16000), 0.0f);
}

}  // namespace
