// The OpenAL backend on its null output: device sources are pooled and reused, clip buffers shared.
#include "engine/audio/openal_audio_backend.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "support/engine_fixture.h"

using namespace engine;
using namespace engine::audio;

namespace {

// Runs AudioSource components against a real OpenALAudioBackend and watches its counts of device
// sources, free sources and buffers. SetUp opens the backend and hands it to the AudioSystem, or
// skips the test with the reason when no device opens. Playing takes sources from the pool, and
// ending or stopping gives them back. A separate test builds its own non-headless engine to check
// the fallback to silence.
class OpenALAudioBackendTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        std::string note;
        auto backend = OpenALAudioBackend::Open(note);
        if (!backend) GTEST_SKIP() << "no OpenAL device: " << note;
        // The raw pointer must be taken before the move, which leaves the unique owner empty; from
        // then on the AudioSystem owns the backend.
        al = backend.get();
        engine->Service<AudioSystem>().SetBackend(std::move(backend));
    }
    OpenALAudioBackend* al = nullptr;
};

TEST_F(OpenALAudioBackendTest, SourcesAreReusedAfterClipsFinish) {
    auto clip = AudioClip::FromFloat("tick", 1, 8000, std::vector<float>(800, 0.25f));  // 0.1 s
    std::vector<AudioSource*> speakers;
    for (int i = 0; i < 3; ++i) {
        speakers.push_back(GameObject::Create("speaker")->AddComponent<AudioSource>());
        speakers.back()->SetClip(clip);
        speakers.back()->Play();
    }
    EXPECT_EQ(al->SourceCount(), 3u);
    EXPECT_EQ(al->FreeSourceCount(), 0u);
    // All three speakers play the same clip object, so one buffer serves them.
    EXPECT_EQ(al->BufferCount(), 1u);

    Frames(2, 0.1f);  // every clip has ended
    for (auto* s : speakers) EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(al->FreeSourceCount(), 3u);

    for (auto* s : speakers) s->Play();
    speakers[0]->PlayOneShot(clip);
    EXPECT_EQ(al->SourceCount(), 4u);  // three reused, one new
    for (auto* s : speakers) s->Stop();
    EXPECT_EQ(al->FreeSourceCount(), 4u);
}

TEST_F(OpenALAudioBackendTest, VoicesBeyondThePoolStaySilentButKeepTime) {
    auto clip = AudioClip::FromInt16("hum", 2, 8000, std::vector<int16_t>(16000, 100));  // 1 s stereo
    auto* s = GameObject::Create("speaker")->AddComponent<AudioSource>();
    // The last two voices find the pool at its limit and get no device source. 16000 values in two
    // channels are 8000 per channel, 1 s, so after 11 frames of 0.1 s those voices must have ended
    // too.
    for (size_t i = 0; i < OpenALAudioBackend::kMaxSources + 2; ++i) s->PlayOneShot(clip);
    EXPECT_EQ(al->SourceCount(), OpenALAudioBackend::kMaxSources);
    EXPECT_TRUE(s->IsPlaying());
    Frames(11, 0.1f);
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(al->FreeSourceCount(), OpenALAudioBackend::kMaxSources);
}

}  // namespace

namespace {

TEST(AudioSystemDeviceTest, TheEngineStartsSilentAndTheProgramInstallsOpenALOrStaysSilentSayingSoOnce) {
    // Cleared so that the warning count below covers this test alone.
    testsupport::GlobalLog()->Clear();
    engine::EngineOptions options;
    options.headless = false;
    engine::Engine windowed(std::move(options));
    auto& system = windowed.Service<AudioSystem>();
    EXPECT_NE(system.Recorder(), nullptr) << "the engine picks no device itself";
    system.SetBackend(OpenALAudioBackend::OpenOrSilent());
    // A non-null recorder means the null backend is installed, so the outcome depends on the
    // machine and both branches are valid.
    if (system.Recorder()) {
        EXPECT_EQ(testsupport::GlobalLog()->Count(LogType::Warning), 1);
        EXPECT_TRUE(testsupport::GlobalLog()->Contains(LogType::Warning, "running silent"));
    } else {
        EXPECT_EQ(system.Backend().Name().rfind("OpenAL", 0), 0u) << system.Backend().Name();
    }
}

}  // namespace
