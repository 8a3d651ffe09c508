// Mixer groups, exposed parameters in decibels and pitch, and the mixer file.
#include "engine/audio/audio_mixer.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using namespace engine::audio;

namespace {

// Checks that gain and pitch set through exposed parameter names end up in the effective values of
// groups in a parent chain. GameLikeMixer builds Master with Music and Sound below it and SFX
// below Sound; parents come before children and groups before their parameters, because AddGroup
// and Expose throw on an unknown group. The tests then write decibels or a pitch factor with
// SetFloat and read the result from FindGroup. The last tests cover refused names, build errors
// and the same structure read from JSON.
std::shared_ptr<AudioMixer> GameLikeMixer() {
    auto m = std::make_shared<AudioMixer>();
    m->AddGroup("Master");
    m->AddGroup("Music", "Master");
    m->AddGroup("Sound", "Master");
    m->AddGroup("SFX", "Sound");
    m->Expose("MasterVolume", "Master", AudioMixer::ParameterKind::Volume);
    m->Expose("MusicVolume", "Music", AudioMixer::ParameterKind::Volume);
    m->Expose("SoundVolume", "Sound", AudioMixer::ParameterKind::Volume);
    m->Expose("SFXPitch", "SFX", AudioMixer::ParameterKind::Pitch);
    return m;
}

TEST(AudioMixerTest, DecibelsBecomeGain) {
    struct Case {
        float db;
        float gain;
    } cases[] = {{0, 1},   {-6.0206f, 0.5f}, {-20, 0.1f},         {6.0206f, 2},
                 {-80, 0}, {-120, 0},        {-79.9f, 1.0116e-4f}};
    // The tolerance is 0.1% of the expected gain; the added 1e-9 keeps it above zero for the
    // silent cases. -6.0206 dB is 10^(-6.0206/20), about 0.5.
    for (auto c : cases) EXPECT_NEAR(DecibelsToGain(c.db), c.gain, c.gain * 1e-3f + 1e-9f) << c.db;
    // Exact, since the loop above would also accept a tiny gain: the floor at -80 dB must be true
    // silence.
    EXPECT_EQ(DecibelsToGain(-80), 0.0f);
}

TEST(AudioMixerTest, GainIsTheProductDownTheChain) {
    auto m = GameLikeMixer();
    auto sfx = m->FindGroup("SFX");
    EXPECT_FLOAT_EQ(sfx->EffectiveGain(), 1.0f);

    // SFX passes through both halved groups, 0.5 x 0.5 = 0.25, while Music has just Master above
    // it and gets 0.5.
    EXPECT_TRUE(m->SetFloat("SoundVolume", -6.0206f));
    EXPECT_TRUE(m->SetFloat("MasterVolume", -6.0206f));
    EXPECT_NEAR(sfx->EffectiveGain(), 0.25f, 1e-4f);
    EXPECT_NEAR(m->FindGroup("Music")->EffectiveGain(), 0.5f, 1e-4f);

    m->SetFloat("MusicVolume", -80);
    EXPECT_EQ(m->FindGroup("Music")->EffectiveGain(), 0.0f);
    EXPECT_NEAR(sfx->EffectiveGain(), 0.25f, 1e-4f);  // siblings are untouched

    float value = 1;
    EXPECT_TRUE(m->GetFloat("MusicVolume", value));
    EXPECT_EQ(value, -80.0f);
    m->SetFloat("MusicVolume", -200);  // clamped to the silent floor
    EXPECT_TRUE(m->GetFloat("MusicVolume", value));
    EXPECT_EQ(value, -80.0f);
}

// Pitch is a plain factor with no decibel conversion: 0.15 goes in and 0.15 comes out.
TEST(AudioMixerTest, PitchParameterMultipliesItsGroupOnly) {
    auto m = GameLikeMixer();
    EXPECT_TRUE(m->SetFloat("SFXPitch", 0.15f));
    EXPECT_FLOAT_EQ(m->FindGroup("SFX")->EffectivePitch(), 0.15f);
    EXPECT_FLOAT_EQ(m->FindGroup("Music")->EffectivePitch(), 1.0f);
    float value = 0;
    EXPECT_TRUE(m->GetFloat("SFXPitch", value));
    EXPECT_FLOAT_EQ(value, 0.15f);
    // The volume of the pitched group is unaffected.
    EXPECT_FLOAT_EQ(m->FindGroup("SFX")->EffectiveGain(), 1.0f);
}

TEST(AudioMixerTest, UnknownParameterIsRefusedWithoutChange) {
    auto m = GameLikeMixer();
    // Any value GetFloat would not produce by itself; finding 42 again proves that a failed read
    // leaves the caller's variable alone.
    float value = 42;
    EXPECT_FALSE(m->SetFloat("UIVolume", -80));
    EXPECT_FALSE(m->GetFloat("UIVolume", value));
    EXPECT_EQ(value, 42);
}

TEST(AudioMixerTest, BuildErrorsNameTheGroup) {
    AudioMixer m;
    m.AddGroup("Master");
    EXPECT_THROW(m.AddGroup("Master"), std::invalid_argument);
    EXPECT_THROW(m.AddGroup("SFX", "Sound"), std::invalid_argument);
    EXPECT_THROW(m.Expose("X", "Nowhere", AudioMixer::ParameterKind::Volume), std::invalid_argument);
    m.Expose("MasterVolume", "Master", AudioMixer::ParameterKind::Volume);
    // A parameter name is unique across kinds, so exposing it as a pitch does not make it free
    // again.
    EXPECT_THROW(m.Expose("MasterVolume", "Master", AudioMixer::ParameterKind::Pitch), std::invalid_argument);
}

TEST(AudioMixerTest, FromJsonBuildsGroupsAndParameters) {
    auto json = nlohmann::json::parse(R"({"groups": [
        {"name": "Master", "volume": "MasterVolume"},
        {"name": "Sound", "parent": "Master", "volume": "SoundVolume"},
        {"name": "SFX", "parent": "Sound", "pitch": "SFXPitch"}]})");
    std::string error;
    auto m = AudioMixer::FromJson(json, "Mixer.json", error);
    ASSERT_TRUE(m) << error;
    EXPECT_TRUE(m->SetFloat("SFXPitch", 0.5f));
    EXPECT_TRUE(m->SetFloat("SoundVolume", -6.0206f));
    // Sound at -6.0206 dB halves SFX below it; Master was not set and contributes 1.
    EXPECT_NEAR(m->FindGroup("SFX")->EffectiveGain(), 0.5f, 1e-4f);
    EXPECT_EQ(m->FindGroup("SFX")->Parent()->Name(), "Sound");
}

TEST(AudioMixerTest, FromJsonErrorsNameFileAndEntry) {
    struct Case {
        const char* json;
        const char* expected;
    } cases[] = {
        {R"({})", "Mixer.json: expected an object with a non-empty \"groups\" array"},
        {R"({"groups": [{"name": "Master"}, {"parent": "Master"}]})",
         "Mixer.json: group 1: expected an object"},
        {R"({"groups": [{"name": "Master"}, {"name": "SFX", "parent": "Sound"}]})",
         "Mixer.json: mixer group 'SFX': unknown parent 'Sound'"},
        {R"({"groups": [{"name": "Master", "volume": 3}]})",
         "Mixer.json: group 'Master': \"volume\" must be a string"},
        {R"({"groups": [{"name": "Master", "volume": "V", "pitch": "V"}]})",
         "Mixer.json: parameter 'V' is exposed"},
    };
    // The texts are matched as substrings, so the message may go on after them. Entries without a
    // usable name are reported by zero-based index, which makes the second one "group 1". Each
    // case must be valid JSON, as parse throws before FromJson is reached.
    for (auto c : cases) {
        std::string error;
        EXPECT_FALSE(AudioMixer::FromJson(nlohmann::json::parse(c.json), "Mixer.json", error)) << c.json;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

}  // namespace
