// The sounds and taps of cell content in a built level, read back from the recording audio and haptics
// backends: pickups, enemies eaten, dynamic spikes thrusting and the shooter wall firing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content_fixture.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/engine.h"
#include "engine/platform/haptics.h"
#include "game/foundation/sound/sound_clips.h"
#include "game/foundation/sound/sound_entry.h"
#include "game/foundation/time_manager.h"
#include "game/game_audio.h"

namespace {

using engine::platform::HapticPreset;
using game::foundation::SoundClips;

class ContentSoundsTest : public leveltest::ContentTest {
public:
    // The moves a case makes.
    void Slide(int x, int y) { SlideTo(x, y); }
    void Run(int frames) { Frames(frames, 0.02f); }
    void Shield() { hero->SetInvincible(game::play::PlayerBehaviour::InvincibilityReason::Shield, true); }

protected:
    ContentSoundsTest() { EXPECT_TRUE(game::GameAudio::Current().Start(SLIDEMAZE_TEST_ASSETS)); }

    std::vector<std::string> PlayedClips() {
        std::vector<std::string> out;
        for (const auto& p : engine->Service<engine::audio::AudioSystem>().Recorder()->Played())
            out.push_back(p.clip);
        return out;
    }
    std::vector<HapticPreset> Taps() {
        std::vector<HapticPreset> out;
        for (const auto& r : engine->Service<engine::platform::Haptics>().Recorder()->Requests())
            if (r.kind == engine::platform::HapticRequest::Kind::Preset) out.push_back(r.preset);
        return out;
    }
};

struct Case {
    const char* name;
    std::string map;
    int heroScore;
    std::function<void(ContentSoundsTest&)> act;
    std::vector<std::string> clips;
    std::vector<HapticPreset> taps;
};

constexpr const char* kPickupRow = R"(map
#######
#P%..F#
#######
end
)";

constexpr const char* kEnemyRow = R"(map
#######
#P.E.F#
#######
end
at 3 1 _data.Damage=5
)";

std::string Pickup(char item) {
    std::string map = kPickupRow;
    map[map.find('%')] = item;
    return map;
}

TEST_F(ContentSoundsTest, ContentMomentsPlayTheirClipsOnTheSfxGroupAndTap) {
    const Case cases[] = {
        {"star",
         Pickup('*'),
         2,
         [](ContentSoundsTest& t) { t.Slide(4, 1); },
         {SoundClips::CollectableStar},
         {HapticPreset::RigidImpact}},
        {"berry",
         Pickup('b'),
         2,
         [](ContentSoundsTest& t) { t.Slide(4, 1); },
         {SoundClips::CollectableBerry},
         {HapticPreset::HeavyImpact}},
        {"green sphere",
         Pickup('o'),
         2,
         [](ContentSoundsTest& t) { t.Slide(4, 1); },
         {SoundClips::CollectableDefault},
         {}},
        {"enemy eaten",
         kEnemyRow,
         5,
         [](ContentSoundsTest& t) { t.Slide(4, 1); },
         {SoundClips::EnemyDead},
         {HapticPreset::HeavyImpact}},
        // The hero dies of it: its own death tap, no content sound.
        {"stronger enemy survives",
         kEnemyRow,
         4,
         [](ContentSoundsTest& t) { t.Slide(4, 1); },
         {},
         {HapticPreset::HeavyImpact}},
        // The first thrust starts as the level comes up: out, then back 0.7 s later; the next is 1.4 s on.
        {"timer spikes",
         leveltest::kDynamicSpikesMap,
         2,
         [](ContentSoundsTest& t) { t.Run(50); },
         {SoundClips::SpikesPush, SoundClips::SpikesPull},
         {}},
        // Out 0.4 s after the hero enters the sensor, back 0.5 s after that; the hero, shielded, lives
        // through it.
        {"trigger spikes",
         std::string(leveltest::kDynamicSpikesMap) + "at 2 2 _data.ActionType=1\n",
         2,
         [](ContentSoundsTest& t) {
             t.Shield();
             t.Slide(1, 3);
             t.Slide(2, 3);
             t.Run(60);
         },
         {SoundClips::SpikesPush, SoundClips::SpikesPull},
         {}},
        // Triggered on frame 67, the bullet leaves on frame 102: the sound comes with the bullet.
        {"wall triggered, no bullet yet",
         leveltest::kShooterWallMap,
         2,
         [](ContentSoundsTest& t) { t.Run(101); },
         {},
         {}},
        {"wall shot",
         leveltest::kShooterWallMap,
         2,
         [](ContentSoundsTest& t) { t.Run(102); },
         {SoundClips::TrapShot},
         {}},
    };
    auto sfx = game::GameAudio::Current().Group("SFX");
    ASSERT_NE(sfx, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine->Service<engine::audio::AudioSystem>().Recorder()->ClearPlayed();
        engine->Service<engine::platform::Haptics>().Recorder()->Clear();
        ASSERT_NE(BuildMap(c.map), nullptr);
        SetScore(c.heroScore);
        c.act(*this);
        EXPECT_EQ(PlayedClips(), c.clips);
        EXPECT_EQ(Taps(), c.taps);
        for (auto* entry : engine::FindObjectsOfType<game::foundation::SoundEntry>()) {
            ASSERT_NE(entry->GetAudioSource(), nullptr) << entry->GetGameObject().Name();
            EXPECT_NE(entry->GetAudioSource()->Clip(), nullptr) << entry->GetGameObject().Name();
            EXPECT_EQ(entry->GetAudioSource()->OutputAudioMixerGroup(), sfx) << entry->GetGameObject().Name();
        }
        game::foundation::TimeManager::Normolize();  // a death slows time
        engine::Object::Destroy(level->GetGameObject());
        Frames(1);
    }
}

}  // namespace
