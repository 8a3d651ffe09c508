// The player's switches: what reaches the mixer and the haptics, dirty flags, events, and the saved file.
#include "game/data/game_settings.h"

#include <gtest/gtest.h>

#include <optional>

#include "data_test_support.h"
#include "engine/platform/haptics.h"
#include "game/data/db.h"
#include "game/data/loacal_data_storage.h"
#include "support/engine_fixture.h"

using namespace game::data;

namespace {

// A value no setter writes, so an untouched parameter shows.
constexpr float kUntouched = 7.0f;

// Gives each test a fresh record and a mixer with Music and Sound groups under Master, whose
// volumes are exposed under the names the settings write to. Tests drive the static GameSettings
// calls and then look at four places: the mixer parameters, the haptics service, the record with
// its dirty flag, and the list of raised events.
class GameSettingsTest : public testsupport::EngineTest {
protected:
    GameSettingsTest() {
        mixer->AddGroup("Master");
        mixer->AddGroup("Music", "Master");
        mixer->AddGroup("Sound", "Master");
        mixer->Expose("MusicVolume", "Music", engine::audio::AudioMixer::ParameterKind::Volume);
        mixer->Expose("SoundVolume", "Sound", engine::audio::AudioMixer::ParameterKind::Volume);
    }
    // GameSettings is reached through static calls and the handlers added in Init capture this
    // fixture, so its state is reset before the fixture's members go.
    ~GameSettingsTest() override { GameSettings::Reset(); }

    void Init() {
        // The handlers are added after this call, so events holds nothing that applying the saved
        // switches might raise.
        GameSettings::Initialize(record, mixer);
        GameSettings::Audio::MusicChanged.Add(
            [this](bool v) { events.push_back(v ? "music on" : "music off"); });
        GameSettings::Audio::SoundChanged.Add(
            [this](bool v) { events.push_back(v ? "sound on" : "sound off"); });
        GameSettings::System::VibrationChanged.Add(
            [this](bool v) { events.push_back(v ? "vibro on" : "vibro off"); });
    }
    float Param(const char* name) {
        float v = 0;
        // An unknown parameter name fails here; otherwise the 0 would pass for a switched-on
        // volume.
        EXPECT_TRUE(mixer->GetFloat(name, v));
        return v;
    }
    engine::platform::Haptics& Haptics() { return engine->Service<engine::platform::Haptics>(); }

    std::shared_ptr<GameSettingsSavedData> record = std::make_shared<GameSettingsSavedData>();
    std::shared_ptr<engine::audio::AudioMixer> mixer = std::make_shared<engine::audio::AudioMixer>();
    std::vector<std::string> events;
};

TEST_F(GameSettingsTest, InitializeAppliesTheSavedSwitches) {
    struct Case {
        bool music, sound, vibro;
        float musicDb, soundDb;
    };
    // A switch that is on gives 0 dB and one that is off gives -80 dB. Music and sound differ in
    // the last two cases, so swapped parameters would show.
    const Case cases[] = {
        {true, true, true, 0.0f, 0.0f},
        {true, false, false, 0.0f, -80.0f},
        {false, true, false, -80.0f, 0.0f},
    };
    for (const Case& c : cases) {
        record->SetMusic(c.music);
        record->SetSound(c.sound);
        record->SetVibration(c.vibro);
        // Starts the haptics at the opposite value, so the check below passes only if Initialize
        // really sends the saved one.
        Haptics().SetHapticsActive(!c.vibro);
        GameSettings::Initialize(record, mixer);
        EXPECT_EQ(Param("MusicVolume"), c.musicDb);
        EXPECT_EQ(Param("SoundVolume"), c.soundDb);
        EXPECT_EQ(Haptics().HapticsActive(), c.vibro);
        EXPECT_EQ(GameSettings::Audio::Music(), c.music);
        EXPECT_EQ(GameSettings::Audio::Sound(), c.sound);
        EXPECT_EQ(GameSettings::System::Vibration(), c.vibro);
    }
}

TEST_F(GameSettingsTest, SettersApplyOneSwitchMarkDirtyAndRaiseOnce) {
    Init();
    struct Case {
        const char* name;
        std::function<void()> set;
        std::optional<float> musicDb, soundDb;  // empty: left alone
        std::optional<bool> haptics;            // empty: left alone
        std::vector<std::string> events;
        bool dirty;
    };
    // The cases build on each other and must keep their order: "music off again" changes nothing
    // only because the case before it turned music off. Setting the current value must not touch
    // the mixer, raise an event or mark the record dirty.
    const Case cases[] = {
        {"music off", [] { GameSettings::Audio::SetMusic(false); }, -80.0f, {}, {}, {"music off"}, true},
        {"music off again", [] { GameSettings::Audio::SetMusic(false); }, {}, {}, {}, {}, false},
        {"sound unchanged", [] { GameSettings::Audio::SetSound(true); }, {}, {}, {}, {}, false},
        {"sound off", [] { GameSettings::Audio::SetSound(false); }, {}, -80.0f, {}, {"sound off"}, true},
        {"vibration off",
         [] { GameSettings::System::SetVibration(false); },
         {},
         {},
         false,
         {"vibro off"},
         true},
        {"vibration off again", [] { GameSettings::System::SetVibration(false); }, {}, {}, {}, {}, false},
        {"music on", [] { GameSettings::Audio::SetMusic(true); }, 0.0f, {}, {}, {"music on"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mixer->SetFloat("MusicVolume", kUntouched);
        mixer->SetFloat("SoundVolume", kUntouched);
        const bool hapticsBefore = !record->Vibration();  // the opposite of what a setter would send
        Haptics().SetHapticsActive(hapticsBefore);
        events.clear();
        // Clears the dirty flag as a save would, so the flag checked below comes from this case
        // alone.
        record->NotifyOnSave();

        c.set();
        // An empty expectation becomes 7, the value written before the call, so a setter that also
        // wrote the other volume would be caught.
        EXPECT_EQ(Param("MusicVolume"), c.musicDb.value_or(kUntouched));
        EXPECT_EQ(Param("SoundVolume"), c.soundDb.value_or(kUntouched));
        EXPECT_EQ(Haptics().HapticsActive(), c.haptics.value_or(hapticsBefore));
        // The whole list is compared, so an event raised twice or by the wrong switch fails.
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(record->IsDirty(), c.dirty);
    }
    // The end state of the sequence: music went off and on again, sound and vibration stayed off.
    EXPECT_TRUE(record->Music());
    EXPECT_FALSE(record->Sound());
    EXPECT_FALSE(record->Vibration());
}

TEST_F(GameSettingsTest, ChangeReachesTheFileAtTheNextSave) {
    class OneLevel final : public IDataContentService {
        // The override is private here but can still be called through the interface, which is how
        // the facade reaches it.
        engine::tasks::Task<std::vector<std::shared_ptr<Level>>> Levels() override {
            return engine::tasks::FromResult(
                std::vector<std::shared_ptr<Level>>{std::make_shared<Level>(0, Setting())});
        }
    };
    Db db(std::make_shared<LoacalDataStorage>(), std::make_shared<OneLevel>());
    db.Initialize().GetResult();
    // The switches work on the facade's own record, so SetMusic marks it dirty and Save finds it.
    // The facade must be initialized first, since GameSettings() is null until then.
    GameSettings::Initialize(db.GameSettings(), mixer);
    GameSettings::Audio::SetMusic(false);
    db.Save().GetResult();
    EXPECT_EQ(datatest::ReadText(dataDir.File("GameSettingsSavedData.json")),
              R"({"_sound":true,"_music":false,"_vibro":true})");
}

}  // namespace
