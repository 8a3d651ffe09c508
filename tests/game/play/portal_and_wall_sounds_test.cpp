// What the hero hears and feels from portals and secret walls on a level with the game's sound started.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/platform/haptics.h"
#include "game/foundation/sound/sound_clips.h"
#include "game/foundation/sound/sound_entry.h"
#include "game/game_audio.h"
#include "play_fixture.h"

using namespace game::level;
using engine::platform::HapticPreset;
using game::foundation::SoundClips;

namespace {

class PortalAndWallSoundsTest : public playtest::PlayTest {
protected:
    PortalAndWallSoundsTest() { EXPECT_TRUE(game::GameAudio::Current().Start(SLIDEMAZE_SOURCE_ASSETS)); }

    std::vector<std::string> PlayedClips() {
        std::vector<std::string> clips;
        for (const auto& r : engine->Service<engine::audio::AudioSystem>().Recorder()->Played())
            clips.push_back(r.clip);
        return clips;
    }
    // The hero's own light bumps at the ends of its slides are left out.
    int HeavyImpacts() {
        int n = 0;
        for (const auto& r : engine->Service<engine::platform::Haptics>().Recorder()->Requests())
            n += r.kind == engine::platform::HapticRequest::Kind::Preset &&
                 r.preset == HapticPreset::RigidImpact;
        return n;
    }
};

struct Case {
    const char* name;
    const char* map;
    std::vector<std::string> clips;
    int heavyImpacts;
};

// Each map sends the hero right from the left: over portal 1 (which carries it to portal 2, from where it
// slides on), or into the secret wall at (2, 2).
const Case kCases[] = {
    {"teleport", "map\n2.....#\n#P.1#.F\nend\npair 1 2\n", {SoundClips::PortalIn, SoundClips::PortalOut}, 0},
    {"crush", "map\n..=====\n..=...=\nP.S...=\n..=====\n......F\nend\n", {SoundClips::SecretWallCrash}, 1},
};

TEST_F(PortalAndWallSoundsTest, ATeleportAndACrushPlayTheirClipsOnTheSfxGroupAndTheCrushIsAHeavyImpact) {
    const auto sfx = game::GameAudio::Current().Group("SFX");
    ASSERT_NE(sfx, nullptr);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        LevelBehaviour* level = BuildMap(c.map);
        ASSERT_NE(level, nullptr);
        // Every world sound of the content is heard through the group whose pitch follows the time scale.
        auto sounds = level->GetGameObject().GetComponentsInChildren<game::foundation::SoundEntry>(true);
        EXPECT_FALSE(sounds.empty());
        for (game::foundation::SoundEntry* sound : sounds) {
            ASSERT_NE(sound->GetAudioSource(), nullptr);
            EXPECT_EQ(sound->GetAudioSource()->OutputAudioMixerGroup(), sfx) << sound->GetGameObject().Name();
        }
        engine->Service<engine::audio::AudioSystem>().Recorder()->ClearPlayed();
        engine->Service<engine::platform::Haptics>().Recorder()->Clear();

        game::play::PlayerBehaviour* hero = Hero(level);
        hero->Movement()->Move({1, 0});
        for (int i = 0; i < 4; ++i) {
            Settle(hero);
            Frames(2);
        }
        EXPECT_EQ(PlayedClips(), c.clips);
        EXPECT_EQ(HeavyImpacts(), c.heavyImpacts);
        engine::Object::Destroy(level->GetGameObject());
        Frames(1);
    }
}

}  // namespace
