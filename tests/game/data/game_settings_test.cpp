// The player's switches: what reaches the mixer and the haptics, dirty flags, events, and the saved file.
#include "game/data/game_settings.h"

#include <gtest/gtest.h>

#include "data_test_support.h"
#include "game/data/db.h"
#include "game/data/loacal_data_storage.h"
#include "support/engine_fixture.h"

using namespace game::data;

namespace {

struct RecordingMixer final : IVolumeMixer {
    std::vector<std::pair<std::string, float>> calls;
    void SetFloat(const std::string& name, float value) override { calls.emplace_back(name, value); }
};

struct RecordingHaptics final : IHapticsSwitch {
    std::vector<bool> calls;
    void SetHapticsEnabled(bool enabled) override { calls.push_back(enabled); }
};

class GameSettingsTest : public testsupport::EngineTest {
protected:
    ~GameSettingsTest() override { GameSettings::Reset(); }
    std::shared_ptr<GameSettingsSavedData> record = std::make_shared<GameSettingsSavedData>();
    std::shared_ptr<RecordingMixer> mixer = std::make_shared<RecordingMixer>();
    std::shared_ptr<RecordingHaptics> haptics = std::make_shared<RecordingHaptics>();
    std::vector<std::string> events;

    void Init() {
        GameSettings::Initialize(record, mixer, haptics);
        GameSettings::Audio::MusicChanged.Add(
            [this](bool v) { events.push_back(v ? "music on" : "music off"); });
        GameSettings::Audio::SoundChanged.Add(
            [this](bool v) { events.push_back(v ? "sound on" : "sound off"); });
        GameSettings::System::VibrationChanged.Add(
            [this](bool v) { events.push_back(v ? "vibro on" : "vibro off"); });
    }
    using Calls = std::vector<std::pair<std::string, float>>;
};

TEST_F(GameSettingsTest, InitializeAppliesTheSavedSwitches) {
    record->SetVibration(false);
    record->SetSound(false);
    Init();
    EXPECT_EQ(mixer->calls, (Calls{{"MusicVolume", 0.0f}, {"SoundVolume", -80.0f}}));
    EXPECT_EQ(haptics->calls, (std::vector<bool>{false}));
    EXPECT_TRUE(GameSettings::Audio::Music());
    EXPECT_FALSE(GameSettings::Audio::Sound());
    EXPECT_FALSE(GameSettings::System::Vibration());
}

TEST_F(GameSettingsTest, SettersApplyOneSwitchMarkDirtyAndRaiseOnce) {
    Init();
    struct Case {
        const char* name;
        std::function<void()> set;
        Calls mixer;
        std::vector<bool> haptics;
        std::vector<std::string> events;
        bool dirty;
    };
    const Case cases[] = {
        {"music off",
         [] { GameSettings::Audio::SetMusic(false); },
         {{"MusicVolume", -80.0f}},
         {},
         {"music off"},
         true},
        {"music off again", [] { GameSettings::Audio::SetMusic(false); }, {}, {}, {}, false},
        {"sound unchanged", [] { GameSettings::Audio::SetSound(true); }, {}, {}, {}, false},
        {"sound off",
         [] { GameSettings::Audio::SetSound(false); },
         {{"SoundVolume", -80.0f}},
         {},
         {"sound off"},
         true},
        {"vibration off",
         [] { GameSettings::System::SetVibration(false); },
         {},
         {false},
         {"vibro off"},
         true},
        {"music on",
         [] { GameSettings::Audio::SetMusic(true); },
         {{"MusicVolume", 0.0f}},
         {},
         {"music on"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mixer->calls.clear();
        haptics->calls.clear();
        events.clear();
        record->NotifyOnSave();
        c.set();
        EXPECT_EQ(mixer->calls, c.mixer);
        EXPECT_EQ(haptics->calls, c.haptics);
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(record->IsDirty(), c.dirty);
    }
    EXPECT_TRUE(record->Music());
    EXPECT_FALSE(record->Sound());
    EXPECT_FALSE(record->Vibration());
}

TEST_F(GameSettingsTest, ChangeReachesTheFileAtTheNextSave) {
    class OneLevel final : public IDataContentService {
        std::vector<std::shared_ptr<Level>> Levels() override {
            return {std::make_shared<Level>(0, Setting())};
        }
    };
    Db db(std::make_shared<LoacalDataStorage>(), std::make_shared<OneLevel>());
    db.Initialize();
    GameSettings::Initialize(db.GameSettings(), mixer, haptics);
    GameSettings::Audio::SetMusic(false);
    db.Save();
    EXPECT_EQ(datatest::ReadText(dataDir.File("GameSettingsSavedData.json")),
              R"({"_sound":true,"_music":false,"_vibro":true})");
}

}  // namespace
