// Background music on the null backend: the fade in from silence, switching tracks, stopping, and the music
// switch.
#include "game/play/game_music.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "support/engine_fixture.h"

using namespace engine;
using namespace engine::audio;
using game::play::GameMusic;

namespace {

// The clip is mono at 1000 samples a second, so its length is seconds times 1000: the 8 used below
// gives 8000 zero samples.
AudioClipPtr Silence(const std::string& name, double seconds) {
    return AudioClip::FromFloat(name, 1, 1000, std::vector<float>(static_cast<size_t>(seconds * 1000), 0.0f));
}

class GameMusicTest : public testsupport::EngineTest {
protected:
    GameMusicTest() {
        music = GameObject::Create("GameMusic")->AddComponent<GameMusic>();
        music->SetMainMenuMusic(Silence("menu", 8));
        music->SetGameplayMusic(Silence("game", 8));
        source = music->GetAudioSource();
    }
    NullAudioBackend& Recorder() { return *engine->Service<AudioSystem>().Recorder(); }

    GameMusic* music;
    AudioSource* source;
};

TEST_F(GameMusicTest, ResetGivesALoopingSourceThatWaitsToBeTold) {
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->Loop());
    EXPECT_FALSE(source->PlayOnAwake());
    EXPECT_EQ(GameMusic::Instance(), music);
    EXPECT_EQ(music->GetGameObject().GetScene(), engine->Scenes().GetSceneByName("DontDestroyOnLoad"));
    EXPECT_EQ(music->TransitionTime(), 1.0f);
    EXPECT_EQ(music->MaxVolume(), 0.5f);
}

TEST_F(GameMusicTest, SwitchingTracksRestartsAndFadesInOverOneSecondToHalfVolume) {
    music->OnMainMenuOpened();
    EXPECT_EQ(source->Clip()->Name(), "menu");
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->Volume(), 0.0f);
    // At 60 frames a second this is half of the one-second fade, so the volume must lie strictly
    // between silence and the 0.5 maximum.
    Frames(30);
    EXPECT_GT(source->Volume(), 0.0f);
    EXPECT_LT(source->Volume(), 0.5f);

    // Switching halfway: the game track from its beginning, from silence.
    music->OnGameStarted();
    EXPECT_EQ(source->Clip()->Name(), "game");
    EXPECT_EQ(source->Volume(), 0.0f);
    EXPECT_DOUBLE_EQ(source->Time(), 0.0);
    // One frame short of the full second the fade is still running. The sixtieth frame must land
    // on exactly 0.5, and the further 60 frames show that the volume holds there instead of
    // climbing on.
    Frames(59);
    EXPECT_LT(source->Volume(), 0.5f);
    Frames(1);
    EXPECT_EQ(source->Volume(), 0.5f);
    Frames(60);
    EXPECT_EQ(source->Volume(), 0.5f);

    // The same scene again restarts its track.
    Frames(30);
    // 150 frames have passed since the switch, about 2.5 seconds of playback, so the return to 0
    // below can only come from a restart.
    EXPECT_GT(source->Time(), 1.0);
    music->OnGameStarted();
    EXPECT_DOUBLE_EQ(source->Time(), 0.0);
    EXPECT_EQ(source->Volume(), 0.0f);

    // The backend's record tells a real restart from a mere change of clip: the second "game"
    // entry exists only because the same track was played again.
    std::vector<std::string> played;
    for (const auto& p : Recorder().Played()) played.push_back(p.clip);
    EXPECT_EQ(played, (std::vector<std::string>{"menu", "game", "game"}));
    for (const auto& p : Recorder().Played()) EXPECT_TRUE(p.loop);
}

TEST_F(GameMusicTest, FadeRunsOnGameTime) {
    Time::SetTimeScale(0.5f);
    music->OnGameStarted();
    // At half scale 60 frames are only 0.5 seconds of game time, so the one-second fade needs 120
    // frames.
    Frames(60);
    EXPECT_LT(source->Volume(), 0.5f);
    Frames(60);
    EXPECT_EQ(source->Volume(), 0.5f);
}

TEST_F(GameMusicTest, StopAtOnceOrAfterAFadeAndAPlayDuringTheFadeWins) {
    music->OnMainMenuOpened();
    Frames(60);
    music->Stop(true);
    EXPECT_FALSE(source->IsPlaying());

    music->OnMainMenuOpened();
    Frames(60);
    music->Stop(false);
    // Fading out takes the same 60 frames as fading in, and the source keeps playing until the
    // last of them.
    Frames(59);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_GT(source->Volume(), 0.0f);
    Frames(1);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->Volume(), 0.0f);

    // Entering a scene while the music fades out: the old fade must not stop the new track.
    music->OnMainMenuOpened();
    Frames(60);
    music->Stop(false);
    Frames(30);
    music->OnGameStarted();
    // The abandoned fade had 30 frames left. Waiting 120 goes past the point where it would have
    // stopped the source and past the new track's own 60-frame fade in.
    Frames(120);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->Volume(), 0.5f);
}

TEST_F(GameMusicTest, DestroyedMusicLeavesNoFadeBehind) {
    music->OnMainMenuOpened();
    Frames(10);
    Object::Destroy(music->GetGameObject());
    // The fade was 10 frames in when its object went. These frames cover the 50 it had left, so a
    // fade still touching the destroyed source would show up in the log as an exception.
    Frames(120);
    EXPECT_EQ(GameMusic::Instance(), nullptr);
    EXPECT_EQ(Log().Count(LogType::Exception), 0);
}

}  // namespace
