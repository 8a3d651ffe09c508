// The game's audio start-up from the shipped data, and the player's switches reaching what is heard.
#include "game/game_audio.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/clip_library.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/data/game_settings.h"
#include "game/foundation/sound/audio_player_2d.h"
#include "game/foundation/sound/sound_2d.h"
#include "game/foundation/sound/sound_clips.h"
#include "game/foundation/sound/sounds_library.h"
#include "game/play/game_music.h"
#include "support/engine_fixture.h"

using namespace engine;
using namespace engine::audio;
using namespace game;
using game::data::GameSettings;
using game::foundation::SoundType;

namespace {

// GameSettings is used through static calls, so the record and mixer a test hands it would outlast
// that test's engine; the destructor resets it for the next one.
class GameAudioTest : public testsupport::EngineTest {
protected:
    ~GameAudioTest() override { GameSettings::Reset(); }
    NullAudioBackend& Recorder() { return *engine->Service<AudioSystem>().Recorder(); }
    // Effective gain of the live voice playing the clip.
    float VoiceGain(const std::string& clip) {
        // Takes the first live voice with this clip, so a test should keep one voice per clip. The
        // -1 after a failed search matches no gain a test expects.
        for (const auto& [id, voice] : Recorder().Voices())
            if (voice.clip == clip) return voice.params.gain;
        ADD_FAILURE() << "no voice plays " << clip;
        return -1;
    }
    GameAudio& Audio() { return GameAudio::Current(); }
};

TEST_F(GameAudioTest, StartsFromTheShippedDataWithAClipForEverySound) {
    ASSERT_TRUE(Audio().Start(SLIDEMAZE_TEST_ASSETS));
    EXPECT_EQ(Log().Count(LogType::Error), 0);
    ASSERT_NE(Audio().Mixer(), nullptr);
    for (const char* group : {"Master", "Music", "Sound", "SFX", "UI"})
        EXPECT_NE(Audio().Group(group), nullptr);

    auto& clips = engine->Service<ClipLibrary>();
    for (SoundType type : game::foundation::kSoundTypes) {
        auto clip = Audio().Library()->GetClip(type);
        ASSERT_NE(clip, nullptr) << game::foundation::SoundTypeName(type);
        // A clip carries the very name of its sound type, so renaming only one of the two breaks
        // the pair.
        EXPECT_EQ(clip->Name(), game::foundation::SoundTypeName(type));
    }
    for (const char* name : game::foundation::SoundClips::All) EXPECT_TRUE(clips.Contains(name)) << name;
    EXPECT_EQ(Log().Count(LogType::Error), 0);

    Scene* kept = engine->Scenes().GetSceneByName("DontDestroyOnLoad");
    ASSERT_NE(Audio().Player(), nullptr);
    EXPECT_EQ(Audio().Player()->GetGameObject().GetScene(), kept);
    EXPECT_EQ(Audio().Player()->Pool().size(), static_cast<size_t>(GameAudio::kPoolSize));
    ASSERT_NE(Audio().Music(), nullptr);
    EXPECT_EQ(Audio().Music()->GetGameObject().GetScene(), kept);
    EXPECT_EQ(Audio().Music()->GetAudioSource()->OutputAudioMixerGroup(), Audio().Group("Music"));
    ASSERT_NE(Audio().Scaler(), nullptr);

    // Slow motion lowers the pitch of the sound effects only.
    Time::SetTimeScale(0.25f);
    // The groups are read only after a frame has run under the new time scale.
    Frames(1);
    EXPECT_FLOAT_EQ(Audio().Group("SFX")->EffectivePitch(), 0.25f);
    EXPECT_FLOAT_EQ(Audio().Group("UI")->EffectivePitch(), 1.0f);
}

TEST_F(GameAudioTest, SettingsSwitchGroupsThroughTheMixer) {
    ASSERT_TRUE(Audio().Start(SLIDEMAZE_TEST_ASSETS));
    auto record = std::make_shared<game::data::GameSettingsSavedData>();
    // Music is off before Initialize, which shows that stored switches are applied at once and not
    // only when a setter is called.
    record->SetMusic(false);
    GameSettings::Initialize(record, Audio().Mixer());

    auto* effect = GameObject::Create("enemy")->AddComponent<AudioSource>();
    effect->SetOutputAudioMixerGroup(Audio().Group("SFX"));
    effect->SetClip(engine->Service<ClipLibrary>().Get("HeroDeath"));
    // Looping keeps this voice live through the 60 frames, since VoiceGain finds only live voices.
    // The click is played after them for the same reason.
    effect->SetLoop(true);
    effect->SetVolume(0.8f);
    effect->Play();
    Audio().Music()->OnGameStarted();
    Frames(60);
    game::foundation::Sound2D(SoundType::ButtonClick).Play();
    Frames(1);
    EXPECT_EQ(VoiceGain("GameMusic"), 0.0f);  // it plays, muted by the mixer
    EXPECT_TRUE(Audio().Music()->GetAudioSource()->IsPlaying());
    EXPECT_FLOAT_EQ(VoiceGain("HeroDeath"), 0.8f);
    EXPECT_FLOAT_EQ(VoiceGain("ButtonClick"), 1.0f);

    GameSettings::Audio::SetMusic(true);
    // Both switches flip while the three voices are playing, so the change has to reach voices
    // already started, not just new ones.
    GameSettings::Audio::SetSound(false);
    Frames(1);
    EXPECT_FLOAT_EQ(VoiceGain("GameMusic"), 0.5f);
    EXPECT_EQ(VoiceGain("HeroDeath"), 0.0f);
    EXPECT_EQ(VoiceGain("ButtonClick"), 0.0f);

    // Any level in between: the group gain is 10^(dB/20) down the chain.
    Audio().Mixer()->SetFloat("SoundVolume", -6.0f);
    // The two levels add up along the chain: -6 and -6 give -12 dB, a factor of about 0.251, so
    // the effect at volume 0.8 comes out at about 0.201.
    Audio().Mixer()->SetFloat("SFXVolume", -6.0f);
    Frames(1);
    EXPECT_NEAR(VoiceGain("HeroDeath"), 0.8f * std::pow(10.0f, -12.0f / 20.0f), 1e-5f);
}

TEST_F(GameAudioTest, MissingDataIsLoggedAndTheGameGoesOnSilent) {
    testsupport::TempDir empty;
    EXPECT_FALSE(Audio().Start(empty.Path()));
    // All three names must be in the log, so start-up may not stop at the first missing file.
    for (const char* file : {"Mixer.json", "Sounds.json", "SoundsLibrary.json"})
        EXPECT_TRUE(Log().Contains(LogType::Error, file)) << file;
    EXPECT_EQ(Audio().Mixer(), nullptr);
    // Clearing here leaves only what the later calls log. Music() is used although Start returned
    // false, so the music object has to exist even without data.
    Log().Clear();
    game::foundation::Sound2D(SoundType::WinLevel).Play();
    Audio().Music()->OnMainMenuOpened();
    Frames(5);
    EXPECT_TRUE(Recorder().Played().empty());
    EXPECT_EQ(Log().Count(LogType::Exception), 0);
}

}  // namespace
