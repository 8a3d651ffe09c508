// Sources on the null backend: play time, pitch, one-shots, pause, the mixer's effect and finished clips.
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/game_object.h"
#include "support/engine_fixture.h"

using namespace engine;
using namespace engine::audio;

namespace {

// Drives an AudioSource frame by frame and reads what it did from the null backend's records.
// Clips are silent buffers of seconds x rate samples, so 0.25 s at the default rate of 1000 gives
// 250; the content never matters, just the length. The fixture routes one source through an SFX
// group whose volume and pitch are exposed, and Frames moves the clock. Played() keeps an entry
// for each start, while Voices() holds those still alive, so the tests compare the two to tell
// what began from what has ended.
AudioClipPtr Silence(const std::string& name, double seconds, int rate = 1000) {
    return AudioClip::FromFloat(name, 1, rate, std::vector<float>(static_cast<size_t>(seconds * rate), 0.0f));
}

class AudioSourceTest : public testsupport::EngineTest {
protected:
    // Groups are added before the parameters that name them, and the source is routed to SFX so
    // that both exposed parameters act on it.
    AudioSourceTest() {
        mixer->AddGroup("Master");
        mixer->AddGroup("SFX", "Master");
        mixer->Expose("SoundVolume", "SFX", AudioMixer::ParameterKind::Volume);
        mixer->Expose("SFXPitch", "SFX", AudioMixer::ParameterKind::Pitch);
        source = GameObject::Create("speaker")->AddComponent<AudioSource>();
        source->SetOutputAudioMixerGroup(mixer->FindGroup("SFX"));
    }
    NullAudioBackend& Recorder() { return *engine->Service<AudioSystem>().Recorder(); }
    // Frames of 0.1 s until the source stops; -1 when it still plays after the limit.
    int FramesUntilSilent(int limit = 100) {
        // The check follows the frame, so a return of n means the source was still playing after n
        // - 1 frames and silent after n.
        for (int i = 1; i <= limit; ++i) {
            Frames(1, 0.1f);
            if (!source->IsPlaying()) return i;
        }
        return -1;
    }

    // Initialised here so that it exists before the constructor body adds groups to it.
    std::shared_ptr<AudioMixer> mixer = std::make_shared<AudioMixer>();
    AudioSource* source;
};

TEST_F(AudioSourceTest, HeadlessEngineUsesTheRecordingBackend) {
    EXPECT_EQ(engine->Service<AudioSystem>().Backend().Name(), "null");
}

TEST_F(AudioSourceTest, PlayRecordsEffectiveGainAndPitch) {
    source->SetClip(Silence("coin", 1.0));
    source->SetVolume(0.8f);
    source->SetPitch(1.5f);
    mixer->SetFloat("SoundVolume", -6.0206f);
    mixer->SetFloat("SFXPitch", 0.5f);
    Frames(2);
    source->Play();
    ASSERT_EQ(Recorder().Played().size(), 1u);
    const auto& rec = Recorder().Played()[0];
    EXPECT_EQ(rec.clip, "coin");
    // Source volume times group gain, 0.8 x 0.5 = 0.4; pitch combines the same way, 1.5 x 0.5 =
    // 0.75. The start time is that of the two default frames of 1/60 s run before Play.
    EXPECT_NEAR(rec.gain, 0.4f, 1e-4f);
    EXPECT_FLOAT_EQ(rec.pitch, 0.75f);
    EXPECT_FALSE(rec.loop);
    EXPECT_NEAR(rec.startTime, 2.0 / 60.0, 1e-6);
}

TEST_F(AudioSourceTest, MixerChangesReachPlayingVoicesNextFrame) {
    source->SetClip(Silence("music", 10.0));
    source->Play();
    // The key is kept rather than the voice, and the voice is looked up again after the frame, to
    // prove that the running voice was updated and not replaced.
    auto voice = Recorder().Voices().begin()->first;
    mixer->SetFloat("SFXPitch", 0.15f);
    mixer->SetFloat("SoundVolume", -80);
    Frames(1);
    EXPECT_FLOAT_EQ(Recorder().Find(voice)->params.pitch, 0.15f);
    EXPECT_EQ(Recorder().Find(voice)->params.gain, 0.0f);
    EXPECT_FLOAT_EQ(source->EffectivePitch(), 0.15f);
    EXPECT_TRUE(source->IsPlaying());  // silenced, not stopped
}

TEST_F(AudioSourceTest, ClipEndsAfterItsLengthDividedByPitch) {
    struct Case {
        float pitch;
        float groupPitch;
        int frames;  // of 0.1 s until silent: the first frame advances the voice
    } cases[] = {{1, 1, 11}, {2, 1, 6}, {1, 0.5f, 21}, {0.5f, 2, 11}};
    for (auto c : cases) {
        source->SetClip(Silence("chime", 1.0));
        source->SetPitch(c.pitch);
        mixer->SetFloat("SFXPitch", c.groupPitch);
        Frames(1, 0.1f);
        source->Play();  // between frames: the next frame's time counts
        EXPECT_TRUE(source->IsPlaying());
        // The expected count includes the frame run before Play, hence the - 1. At pitch 1 x 0.5
        // the 1 s clip lasts 2 s, which is 20 frames after Play and 21 in the table.
        EXPECT_EQ(FramesUntilSilent(), c.frames - 1) << c.pitch << " x " << c.groupPitch;
        EXPECT_TRUE(Recorder().Voices().empty());
    }
}

TEST_F(AudioSourceTest, PlayStartedInsideAFrameAdvancesFromTheNextOne) {
    struct Starter : Component {
        AudioSource* target = nullptr;
        bool fire = false;
        // Clears the flag after one shot; Play restarts the clip, so firing in each Update would
        // hold the time at zero.
        void Update() override {
            if (fire) target->Play();
            fire = false;
        }
    };
    auto* starter = source->GetGameObject().AddComponent<Starter>();
    starter->target = source;
    source->SetClip(Silence("hit", 0.3));
    starter->fire = true;
    Frames(1, 0.1f);
    EXPECT_DOUBLE_EQ(source->Time(), 0.0);
    Frames(1, 0.1f);
    EXPECT_NEAR(source->Time(), 0.1, 1e-6);
}

TEST_F(AudioSourceTest, LoopingClipWrapsAndNeverEnds) {
    source->SetClip(Silence("theme", 1.0));
    source->SetLoop(true);
    source->Play();
    // 25 frames are 2.5 s, two full passes and a half, which leaves the position at 0.5. The -1
    // says the source was still playing at the limit. With looping off, the remaining 0.5 s takes
    // five more frames.
    EXPECT_EQ(FramesUntilSilent(25), -1);
    EXPECT_NEAR(source->Time(), 0.5, 1e-5);
    EXPECT_TRUE(Recorder().Played()[0].loop);
    source->SetLoop(false);  // finishes at the end of the current pass
    EXPECT_EQ(FramesUntilSilent(), 5);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndScaleTheVolume) {
    auto pop = Silence("pop", 0.25);
    source->SetVolume(0.5f);
    source->PlayOneShot(pop, 0.5f);
    Frames(1, 0.1f);
    source->PlayOneShot(pop);
    ASSERT_EQ(Recorder().Played().size(), 2u);
    // The one-shot's scale multiplies the source volume, 0.5 x 0.5 = 0.25; without a scale the
    // source volume stands alone.
    EXPECT_FLOAT_EQ(Recorder().Played()[0].gain, 0.25f);
    EXPECT_FLOAT_EQ(Recorder().Played()[1].gain, 0.5f);
    EXPECT_EQ(Recorder().Voices().size(), 2u);
    Frames(2, 0.1f);  // the first has had 0.3 s
    // The second pop has had 0.2 s of its 0.25 and keeps IsPlaying true, although the source has
    // no clip of its own.
    EXPECT_EQ(Recorder().Voices().size(), 1u);
    EXPECT_TRUE(source->IsPlaying());
    Frames(1, 0.1f);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->Clip(), nullptr);  // one-shots leave the source's clip alone
}

TEST_F(AudioSourceTest, PlayRestartsAndStopEndsEverything) {
    source->SetClip(Silence("whoosh", 1.0));
    source->Play();
    source->PlayOneShot(Silence("pop", 1.0));
    Frames(3, 0.1f);
    source->Play();
    EXPECT_DOUBLE_EQ(source->Time(), 0.0);
    // One restarted clip voice plus the one-shot; a third would mean that Play had left its
    // earlier voice running.
    EXPECT_EQ(Recorder().Voices().size(), 2u);  // the one-shot goes on
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(Recorder().Voices().empty());
}

TEST_F(AudioSourceTest, PauseHoldsTheTime) {
    source->SetClip(Silence("music", 1.0));
    source->Play();
    Frames(3, 0.1f);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(Recorder().Voices().begin()->second.paused);
    // Two seconds, twice the clip's length, so a clock that ran on during the pause would have
    // ended the clip. After UnPause the remaining 0.7 s takes seven frames.
    Frames(20, 0.1f);
    EXPECT_NEAR(source->Time(), 0.3, 1e-6);
    source->UnPause();
    EXPECT_FALSE(Recorder().Voices().begin()->second.paused);
    EXPECT_EQ(FramesUntilSilent(), 7);
}

TEST_F(AudioSourceTest, PlayOnAwakeDisableAndDestroy) {
    auto* go = GameObject::Create("jingle");
    // Deactivated before the source is added, so that play-on-awake waits for the activation
    // below.
    go->SetActive(false);
    auto* s = go->AddComponent<AudioSource>();
    s->SetClip(Silence("jingle", 5.0));
    s->Play();  // inactive: ignored with a warning
    EXPECT_TRUE(Log().Contains(LogType::Warning, "not active"));
    EXPECT_TRUE(Recorder().Played().empty());
    go->SetActive(true);  // play-on-awake
    EXPECT_TRUE(s->IsPlaying());
    go->SetActive(false);
    EXPECT_FALSE(s->IsPlaying());
    go->SetActive(true);
    Object::Destroy(go);
    Frames(1);
    EXPECT_TRUE(Recorder().Voices().empty());
    // One start for each of the two activations; the refused Play left no record. The clip lasts 5
    // s, so the empty voice list comes from the destruction and not from the clip running out.
    EXPECT_EQ(Recorder().Played().size(), 2u);
}

}  // namespace
