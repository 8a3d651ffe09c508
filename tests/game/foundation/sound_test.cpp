// World and interface sounds on the null backend: entries, fades, random pitch, the pooled player and the
// library.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/clip_library.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "game/foundation/sound/audio_constants.h"
#include "game/foundation/sound/audio_player_2d.h"
#include "game/foundation/sound/button_sound.h"
#include "game/foundation/sound/sound_2d.h"
#include "game/foundation/sound/sound_entry.h"
#include "game/foundation/sound/sound_scaler.h"
#include "game/foundation/sound/sounds_library.h"
#include "support/engine_fixture.h"

using namespace engine;
using namespace engine::audio;
using namespace game::foundation;

namespace {

// Plays sounds without a device and checks what reached the null audio backend. Silence makes
// clips whose length is all that matters, and the backend's recorder keeps a history of started
// plays beside the voices sounding now. SoundTest covers single entries and library files,
// PlayerTest adds a pooled player with three sources, and SoundScalerTest adds a mixer whose pitch
// follows the time scale. Frames must run for clips to end and fades to move.
AudioClipPtr Silence(const std::string& name, double seconds) {
    return AudioClip::FromFloat(name, 1, 1000, std::vector<float>(static_cast<size_t>(seconds * 1000), 0.0f));
}

class SoundTest : public testsupport::EngineTest {
protected:
    NullAudioBackend& Recorder() { return *engine->Service<AudioSystem>().Recorder(); }
    // Gives one name per started play, in order, so a clip played twice is listed twice.
    std::vector<std::string> PlayedClips() {
        std::vector<std::string> out;
        for (const auto& p : Recorder().Played()) out.push_back(p.clip);
        return out;
    }
    // An entry on its own object with a 2 s clip.
    SoundEntry* MakeEntry(const std::function<void(SoundEntry&)>& configure = {}) {
        auto* go = GameObject::Create("thing");
        auto* source = go->AddComponent<AudioSource>();
        // The source and its clip are in place before the entry is added, because the entry looks
        // for a source on its own object.
        source->SetClip(Silence("thud", 2.0));
        auto* entry = go->AddComponent<SoundEntry>();
        // Runs after the entry was added, so the settings affect later plays. A test of
        // play-on-awake has to switch the object off and on again.
        if (configure) configure(*entry);
        return entry;
    }
};

TEST_F(SoundTest, EntryTakesItsOwnSourceAndSwitchesItsPlayOnAwakeOff) {
    SoundEntry* entry = MakeEntry();
    ASSERT_NE(entry->GetAudioSource(), nullptr);
    EXPECT_FALSE(entry->GetAudioSource()->PlayOnAwake());
    // Switching the object off and on is what triggers play-on-awake, here and again below.
    entry->GetGameObject().SetActive(false);
    entry->GetGameObject().SetActive(true);
    EXPECT_TRUE(Recorder().Played().empty());  // play-on-awake is off by default

    entry->SetPlayOnAwake(true);
    entry->SetDefaultVolume(0.3f);
    entry->GetGameObject().SetActive(false);
    entry->GetGameObject().SetActive(true);
    ASSERT_EQ(Recorder().Played().size(), 1u);
    // A play without a volume of its own uses the default volume, which the recorder shows as
    // gain.
    EXPECT_FLOAT_EQ(Recorder().Played()[0].gain, 0.3f);
}

TEST_F(SoundTest, PlayModes) {
    // Plain play restarts the clip; one-shots overlap.
    SoundEntry* plain = MakeEntry();
    plain->Play();
    // Half a second into the 2 s clip, so a Time of 0 after the next Play proves a restart.
    Frames(30);
    plain->Play(0.5f);
    EXPECT_EQ(Recorder().Played().size(), 2u);
    EXPECT_DOUBLE_EQ(plain->GetAudioSource()->Time(), 0.0);
    // Two plays were recorded but one voice is left: the restart replaced the first voice instead
    // of adding to it.
    EXPECT_EQ(Recorder().Voices().size(), 1u);
    EXPECT_FLOAT_EQ(plain->GetAudioSource()->Volume(), 0.5f);
    EXPECT_DOUBLE_EQ(plain->Duration(), 2.0);

    // Clears the history, not the voices: the plain clip goes on sounding and is counted below.
    Recorder().ClearPlayed();
    SoundEntry* oneShot = MakeEntry([](SoundEntry& e) { e.SetPlayOneShot(true); });
    oneShot->Play();
    oneShot->Play();
    EXPECT_EQ(Recorder().Played().size(), 2u);
    Frames(1);
    EXPECT_EQ(Recorder().Voices().size(), 3u);  // the plain one and two overlapping copies
}

TEST_F(SoundTest, RandomPitchStaysInItsRangeAndFollowsTheSeed) {
    // Makes a new entry for every call and reads the pitch from the source right after each Play.
    // Without a range the entry keeps its default one.
    auto draw = [&](std::optional<FloatMinMax> range, int n) {
        SoundEntry* entry = MakeEntry([&](SoundEntry& e) {
            e.SetUseRandomPitch(true);
            if (range) e.SetPitchValue(*range);
        });
        std::vector<float> pitches;
        for (int i = 0; i < n; ++i) {
            entry->Play();
            pitches.push_back(entry->GetAudioSource()->Pitch());
        }
        return pitches;
    };
    // The fixed seed makes the 500 draws repeatable; the same seed below must give the same list.
    Random::InitState(99);
    auto pitches = draw(std::nullopt, 500);  // the default range
    auto [lo, hi] = std::minmax_element(pitches.begin(), pitches.end());
    EXPECT_GE(*lo, 0.8f);
    EXPECT_LE(*hi, 1.2f);
    // The outer 0.02 is 5% of the 0.4 wide range, so about 25 of 500 even draws should land in it
    // at either end.
    EXPECT_LT(*lo, 0.82f);  // the whole range is used
    EXPECT_GT(*hi, 1.18f);

    Random::InitState(99);
    EXPECT_EQ(draw(std::nullopt, 500), pitches);

    // With equal ends the result must be exactly 1.5, without a rounding error.
    for (float p : draw(FloatMinMax(1.5f, 1.5f), 5)) EXPECT_EQ(p, 1.5f);
    FloatMinMax reversed;  // data may give Min above Max
    reversed.Min = 1.1f;
    reversed.Max = 0.9f;
    for (float p : draw(reversed, 50)) {
        EXPECT_GE(p, 0.9f);
        EXPECT_LE(p, 1.1f);
    }
    // Without the flag the pitch is left alone.
    SoundEntry* steady = MakeEntry();
    steady->Play();
    EXPECT_EQ(steady->GetAudioSource()->Pitch(), 1.0f);
}

TEST_F(SoundTest, FadeModeStartsTheSourceAndFadesOverGameTime) {
    SoundEntry* entry = MakeEntry([](SoundEntry& e) {
        e.SetUseVolumeLerp(true);
        e.SetFadeOutTime(1.0f);  // the fade up
        e.SetFadeInTime(0.5f);   // the fade down
    });
    AudioSource* source = entry->GetAudioSource();
    // Looping keeps the 2 s clip from ending by itself, so a source that stops was stopped by the
    // entry.
    source->SetLoop(true);
    Time::SetTimeScale(0.5f);
    entry->Play(0.8f);
    EXPECT_TRUE(source->IsPlaying());
    ASSERT_EQ(Recorder().Played().size(), 1u);
    // The source starts at once but silent; the fade raises it from there.
    EXPECT_FLOAT_EQ(Recorder().Played()[0].gain, 0.0f);

    Frames(60);  // 1 s of real time is 0.5 s of game time
    EXPECT_GT(source->Volume(), 0.0f);
    EXPECT_LT(source->Volume(), 0.8f);
    // At half speed the 1 s fade takes 120 frames, so it ends with this second batch, exactly on
    // the target volume.
    Frames(60);
    EXPECT_EQ(source->Volume(), 0.8f);
    EXPECT_FALSE(entry->VolumeTween().IsActive());

    // Playing again while it sounds fades up again without restarting the clip.
    double position = source->Time();
    // The source is still playing, so just the volume starts over. The history stays at one play
    // and the position does not go back.
    entry->Play(0.6f);
    EXPECT_EQ(source->Volume(), 0.0f);
    EXPECT_EQ(Recorder().Played().size(), 1u);
    EXPECT_GE(source->Time(), position);

    // Stop kills the fade up and fades down over its own time, then stops.
    Frames(10);
    entry->Stop();
    // Back to full speed, so the 0.5 s fade down takes 30 frames: still playing after 29, silent
    // and stopped after the 30th.
    Time::SetTimeScale(1.0f);
    Frames(29);
    EXPECT_TRUE(source->IsPlaying());
    Frames(1);
    EXPECT_EQ(source->Volume(), 0.0f);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(SoundTest, PlainStopAndDestroyedEntryLeaveNothingRunning) {
    SoundEntry* plain = MakeEntry();
    plain->Play();
    // Without fading, Stop takes effect in the call itself, with no frame in between.
    plain->Stop();
    EXPECT_FALSE(plain->GetAudioSource()->IsPlaying());

    SoundEntry* fading = MakeEntry([](SoundEntry& e) { e.SetUseVolumeLerp(true); });
    fading->Play();
    Frames(10);
    // Destroys the entry together with its source, 10 frames into the fade.
    Object::Destroy(fading->GetGameObject());
    Frames(120);  // the fade was bound to the entry: it ends with it, nothing touches the freed source
    EXPECT_EQ(Log().Count(LogType::Exception), 0);
}

TEST_F(SoundTest, RandomEntryPicksAClipPerPlay) {
    auto* go = GameObject::Create("enemy");
    go->AddComponent<AudioSource>();
    auto* entry = go->AddComponent<RandomSoundEntry>();
    entry->Play();  // no clips: the source keeps its own (none), nothing crashes
    entry->SetRandoms({Silence("a", 1), Silence("b", 1), Silence("c", 1)});
    Random::InitState(5);
    // With three clips, 60 picks leave practically no chance of missing one, and the seed makes
    // the outcome the same on every run.
    for (int i = 0; i < 60; ++i) entry->Play();
    auto clips = PlayedClips();
    for (const char* name : {"a", "b", "c"})
        EXPECT_NE(std::find(clips.begin(), clips.end(), name), clips.end());
}

class PlayerTest : public SoundTest {
protected:
    // The raw pointers in sources follow the order of the pool, so sources[0] is the slot the
    // player tries first.
    PlayerTest() {
        auto* go = GameObject::Create("AudioPlayer2D");
        std::vector<Ref<AudioSource>> pool;
        for (int i = 0; i < 3; ++i) {
            sources.push_back(go->AddComponent<AudioSource>());
            pool.emplace_back(sources.back());
        }
        player = go->AddComponent<AudioPlayer2D>();
        player->SetPool(std::move(pool));
    }
    std::vector<std::string> PoolClips() {
        std::vector<std::string> out;
        // A source without a clip still takes its place in the list, so positions match pool
        // slots.
        for (auto* s : sources) out.push_back(s->Clip() ? s->Clip()->Name() : "");
        return out;
    }
    std::vector<AudioSource*> sources;
    AudioPlayer2D* player;
};

TEST_F(PlayerTest, PoolTakesTheFirstIdleSourceAndRestartsTheFirstWhenAllPlay) {
    EXPECT_EQ(AudioPlayer2D::Instance(), player);
    EXPECT_EQ(player->GetGameObject().GetScene(), engine->Scenes().GetSceneByName("DontDestroyOnLoad"));

    AudioPlayer2D::Play(Silence("short", 0.1));
    AudioPlayer2D::Play(Silence("long1", 5));
    EXPECT_EQ(PoolClips(), (std::vector<std::string>{"short", "long1", ""}));
    // Twelve frames are 0.2 s, longer than the 0.1 s clip. The first slot is idle again and gets
    // long2, while long3 has to pass the busy long1 and takes the third slot.
    Frames(12);  // "short" is over: its source is free again
    AudioPlayer2D::Play(Silence("long2", 5));
    AudioPlayer2D::Play(Silence("long3", 5));
    EXPECT_EQ(PoolClips(), (std::vector<std::string>{"long2", "long1", "long3"}));

    Frames(30);
    // All three sources are busy now. The player restarts the first slot, not the one that has
    // played longest: that would be long1, whose time keeps running.
    AudioPlayer2D::Play(Silence("fourth", 5));
    EXPECT_EQ(PoolClips(), (std::vector<std::string>{"fourth", "long1", "long3"}));
    EXPECT_DOUBLE_EQ(sources[0]->Time(), 0.0);
    EXPECT_GT(sources[1]->Time(), 0.0);
    EXPECT_EQ(Recorder().Voices().size(), 3u);  // the pool never grows
}

TEST_F(PlayerTest, NothingToPlayOnIsLoggedNotFatal) {
    AudioPlayer2D::Play(nullptr);
    EXPECT_TRUE(Recorder().Played().empty());
    // With an empty pool the play is dropped with a warning.
    player->SetPool({});
    AudioPlayer2D::Play(Silence("x", 1));
    EXPECT_TRUE(Log().Contains(LogType::Warning, "pool has no source"));
    Object::Destroy(player->GetGameObject());
    Frames(1);
    // The static instance is cleared when the player goes, so the Play after it does nothing
    // instead of reaching a dead object.
    EXPECT_EQ(AudioPlayer2D::Instance(), nullptr);
    AudioPlayer2D::Play(Silence("x", 1));
    EXPECT_TRUE(Recorder().Played().empty());
}

TEST_F(PlayerTest, LibraryFaultsAreLoggedOnceAndPlayNothing) {
    auto first = Silence("first", 1), second = Silence("second", 1);
    player->SetLibrary(
        std::make_shared<SoundsLibrary>(std::vector<SoundDataPair>{{SoundType::ButtonClick, first},
                                                                   {SoundType::ButtonClick, second},
                                                                   {SoundType::ButtonClick, second},
                                                                   {SoundType::WinLevel, nullptr}},
                                        "TestLibrary"));
    // Two surplus ButtonClick entries give one message, and the missing WinLevel clip is not
    // reported until it is played.
    EXPECT_EQ(Log().Count(LogType::Error), 1);  // the duplicate, at load, once
    EXPECT_TRUE(Log().Contains(LogType::Error, "TestLibrary: sound ButtonClick is listed more than once"));
    EXPECT_EQ(AudioPlayer2D::Library(), player->GetLibrary());

    // A default Sound2D stands for ButtonClick, and of the entries listed for it the first one
    // wins.
    Sound2D().Play();
    EXPECT_EQ(PlayedClips(), (std::vector<std::string>{"first"}));

    Log().Clear();
    // Three rounds over two types without a clip make six failed plays but two errors, one per
    // type.
    for (int i = 0; i < 3; ++i) {
        Sound2D(SoundType::LoseLevel).Play();
        Sound2D(SoundType::WinLevel).Play();
    }
    // The log was cleared but the play history was not, so this one is still "first" from above.
    EXPECT_EQ(PlayedClips().size(), 1u);
    EXPECT_EQ(Log().Count(LogType::Error), 2);
    EXPECT_TRUE(Log().Contains(LogType::Error, "no clip for sound LoseLevel"));
    EXPECT_TRUE(Log().Contains(LogType::Error, "no clip for sound WinLevel"));
}

TEST_F(PlayerTest, ButtonSoundPlaysItsTypeOnClickWhileItLives) {
    player->SetLibrary(std::make_shared<SoundsLibrary>(std::vector<SoundDataPair>{
        {SoundType::ButtonClick, Silence("click", 1)}, {SoundType::ScreenShow, Silence("show", 1)}}));
    Event<> click, otherClick;
    auto* button = GameObject::Create("button")->AddComponent<ButtonSound>();
    EXPECT_EQ(button->GetSound().Sound(), SoundType::ButtonClick);
    // Ties the button to this event alone; the tab listens to the other, so each event plays one
    // sound.
    button->Listen(click);
    auto* show = GameObject::Create("tab")->AddComponent<ButtonSound>();
    show->SetSound(Sound2D(SoundType::ScreenShow));
    show->Listen(otherClick);
    click();
    otherClick();
    EXPECT_EQ(PlayedClips(), (std::vector<std::string>{"click", "show"}));
    Object::Destroy(button->GetGameObject());
    Frames(1);
    // The listener went with its button, so raising the event again adds no third play.
    click();
    EXPECT_EQ(PlayedClips().size(), 2u);
}

TEST_F(SoundTest, LibraryFileBadDataNamesTheFileAndTheEntry) {
    auto& clips = engine->Service<ClipLibrary>();
    // The one clip known here, so "Gone" in the cases below cannot be found.
    clips.Add(Silence("Click", 1));
    struct Case {
        const char* json;
        const char* error;  // empty: loads
    };
    const Case cases[] = {
        {R"({"_sounds": [{"Type": "ButtonClick", "Clip": "Click"}, {"Type": 50, "Clip": "Click"}]})", ""},
        {R"({"_sounds": [{"Clip": "Click"}]})", ""},  // Type defaults to ButtonClick
        {R"([])", "lib.json: expected an object with a \"_sounds\" array"},
        {R"({"_sounds": [3]})", "lib.json: entry 0 is not an object"},
        {R"({"_sounds": [{"Type": "Boom", "Clip": "Click"}]})",
         "lib.json: entry 0 has an unknown Type \"Boom\""},
        {R"({"_sounds": [{"Type": 11, "Clip": "Click"}]})", "lib.json: entry 0 has an unknown Type 11"},
        {R"({"_sounds": [{"Type": "WinLevel"}]})", "lib.json: entry 0 needs a \"Clip\" name"},
        {R"({"_sounds": [{"Clip": "Click"}, {"Clip": "Gone"}]})",
         "lib.json: entry 1 names the clip \"Gone\", which does not exist"},
        {R"({"_sounds": [{"Clip": "Click", "Volume": 1}]})",
         "lib.json: entry 0 has an unknown key \"Volume\""},
    };
    for (const auto& c : cases) {
        // Adds the JSON text to a failure message, which tells the cases of the loop apart.
        SCOPED_TRACE(c.json);
        std::string error;
        auto library = SoundsLibrary::FromJson(nlohmann::json::parse(c.json), "lib.json", clips, error);
        EXPECT_EQ(error, c.error);
        // A library comes back exactly when there is no error. One bad entry rejects the whole
        // file: the "Gone" case fails although its entry 0 is good.
        EXPECT_EQ(library != nullptr, *c.error == 0);
    }
    std::string error;
    EXPECT_EQ(SoundsLibrary::LoadFile("/nonexistent/lib.json", clips, error), nullptr);
    EXPECT_EQ(error, "/nonexistent/lib.json: cannot be opened");
}

TEST(AudioConstants, MuteLevels) {
    EXPECT_EQ(AudioConstants::Mute(true), -80);
    EXPECT_EQ(AudioConstants::Mute(false), 0);
    // The limit is inclusive: -80 and anything lower tested counts as mute, -79 does not.
    const std::pair<int, bool> isMute[] = {{-80, true}, {-100, true}, {-79, false}, {0, false}};
    for (auto [value, mute] : isMute) EXPECT_EQ(AudioConstants::IsMute(value), mute) << value;
}

class SoundScalerTest : public SoundTest {
protected:
    SoundScalerTest() {
        // Master comes first because SFX names it as its parent.
        mixer->AddGroup("Master");
        mixer->AddGroup("SFX", "Master");
        // Publishes the pitch of the SFX group under the name that Pitch() reads back.
        mixer->Expose("SFXPitch", "SFX", AudioMixer::ParameterKind::Pitch);
        scaler = GameObject::Create("SoundScaler")->AddComponent<SoundScaler>();
        scaler->SetMixer(mixer);
        source = GameObject::Create("speaker")->AddComponent<AudioSource>();
        source->SetOutputAudioMixerGroup(mixer->FindGroup("SFX"));
        source->SetClip(Silence("hum", 10));
        source->SetLoop(true);
    }
    float Pitch() {
        // Starts at -1, which none of the tests expects, so a failed read cannot pass for a real
        // pitch.
        float v = -1;
        EXPECT_TRUE(mixer->GetFloat("SFXPitch", v));
        return v;
    }
    // Takes the first voice without checking that there is one, so a test must have started the
    // source before calling it.
    float VoicePitch() { return Recorder().Voices().begin()->second.params.pitch; }

    // Built by its initializer, before the constructor body adds groups to it.
    std::shared_ptr<AudioMixer> mixer = std::make_shared<AudioMixer>();
    SoundScaler* scaler;
    AudioSource* source;
};

TEST_F(SoundScalerTest, PitchFollowsTheTimeScaleInTheFrameItChanges) {
    source->Play();
    Time::SetTimeScale(0.15f);
    // One frame carries the scale to the mixer and on to the voice that is already sounding.
    Frames(1);
    EXPECT_FLOAT_EQ(Pitch(), 0.15f);
    EXPECT_FLOAT_EQ(VoicePitch(), 0.15f);

    // A real-time timer step changing the scale is heard in the same frame.
    float next = 0.5f;
    // The hook changes the scale during the frame. The check holds just if the scaler reads it
    // after this slot and before the voices are updated.
    int hook = engine->AddHook(HookSlots::RealTimers, [&] { Time::SetTimeScale(next); });
    Frames(1);
    EXPECT_FLOAT_EQ(VoicePitch(), 0.5f);
    next = 1.0f;
    Frames(1);
    EXPECT_FLOAT_EQ(VoicePitch(), 1.0f);
    // The hook refers to the local variable next, so it has to go before the test returns.
    engine->RemoveHook(hook);

    scaler->SetEnabled(false);
    Time::SetTimeScale(0.3f);
    Frames(1);
    // While disabled, the mixer keeps the last pitch, 1.0, although the scale is now 0.3.
    EXPECT_FLOAT_EQ(Pitch(), 1.0f);
    scaler->SetEnabled(true);  // catches up at once
    EXPECT_FLOAT_EQ(Pitch(), 0.3f);
    // Writes to the mixer directly, without waiting for a frame.
    scaler->SetPitch(0.7f);
    EXPECT_FLOAT_EQ(Pitch(), 0.7f);
}

}  // namespace
