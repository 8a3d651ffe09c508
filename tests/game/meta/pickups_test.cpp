// Coins, keys and chests in levels with the real hero and the real templates: what they give to the level's
// balance, the chest that opens only for its keys, its taps, and a chest the scene cannot serve.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/time.h"
#include "engine/platform/haptics.h"
#include "game/level/level_build.h"
#include "game/level/resource_collected_event.h"
#include "game/meta/collectable_resource.h"
#include "game/meta/locked_collectable_resource.h"
#include "meta_play_fixture.h"

namespace {

using game::meta::ResourcesStorage;
using game::meta::ResourceTemplate;

const ResourceTemplate kGold("Gold");
const ResourceTemplate kKeys("Keys");
const engine::Vector2 kLeft{-1, 0}, kRight{1, 0};

// A chest in the hero's row and a key beyond it.
constexpr const char* kChestThenKey = R"(map
########
#P.c.k.#
########
end
)";

class Pickups : public metatest::MetaPlayTest {
protected:
    void SetUp() override {
        StartWith();
        BuildScene();
    }
    int Level(const ResourceTemplate& kind) { return Resources()->LevelStorage().GetValue(kind); }
};

TEST_F(Pickups, TheHeroCollectsTheKeyTheCoinAndTheChestOfLevelFive) {
    std::vector<std::pair<std::string, ResourcesStorage::ChangeSource>> changes;
    Resources()->LevelStorage().Changed.Add([&](const ResourcesStorage::ResourceChange& c) {
        changes.emplace_back(
            c.Pack->Resource().ID() + " " + std::to_string(static_cast<int>(c.Delta.Value())), c.Source);
    });
    auto* level = Play(5);
    ASSERT_NE(level, nullptr);
    changes.clear();
    auto* chest = ContentAt<game::meta::LockedCollectableResource>(*level, 4, 3);
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->Data()->Pack().Count(), 1);  // its own record, which it does not give

    // Right along the bottom over the key, up, then left over the coin and the chest.
    for (engine::Vector2 d : {kRight, engine::Vector2{0, 1}, kLeft}) {
        Slide(*level, d);
    }
    using Source = ResourcesStorage::ChangeSource;
    EXPECT_EQ(changes, (std::vector<std::pair<std::string, Source>>{{"Keys 1", Source::None},
                                                                    {"Gold 1", Source::None},
                                                                    {"Keys -1", Source::OpenChest},
                                                                    {"Gold 10", Source::None}}));
    EXPECT_EQ(Level(kGold), 11);
    EXPECT_EQ(Level(kKeys), 0);
    EXPECT_TRUE(chest->IsCollected());
    EXPECT_TRUE(ContentAt<game::meta::CollectableResource>(*level, 6, 3)->IsCollected());
    EXPECT_EQ(Resources()->GlobalStorage().GetValue(kGold), 0);  // the level's haul until the level ends
}

TEST_F(Pickups, AChestStaysShutUntilTheHeroHoldsItsKeys) {
    auto* level = BuildMap(kChestThenKey);
    ASSERT_NE(level, nullptr);
    auto* chest = ContentAt<game::meta::LockedCollectableResource>(*level, 3, 1);
    ASSERT_NE(chest, nullptr);
    Slide(*level, kRight);  // past the chest without a key, then over the key
    EXPECT_FALSE(chest->IsCollected());
    EXPECT_EQ(Level(kKeys), 1);
    EXPECT_EQ(Level(kGold), 0);
    Slide(*level, kLeft);  // back over the chest with the key
    EXPECT_TRUE(chest->IsCollected());
    EXPECT_EQ(Level(kKeys), 0);
    EXPECT_EQ(Level(kGold), 10);
}

TEST_F(Pickups, AChestTapsThreeTimes) {
    auto* level = BuildMap(kChestThenKey);
    ASSERT_NE(level, nullptr);
    Resources()->LevelStorage().Change(kKeys, game::foundation::ValueChange("Keys", 1));
    auto& recorder = *engine->Service<engine::platform::Haptics>().Recorder();
    auto heavy = [&recorder] {
        int n = 0;
        for (const auto& r : recorder.Requests())
            n += r.preset == engine::platform::HapticPreset::HeavyImpact ? 1 : 0;
        return n;
    };
    double opened = -1;
    subscriptions.push_back(
        engine::rx::MessageBroker::Default().Receive<game::level::ResourceCollectedEvent>().Subscribe(
            [&](const game::level::ResourceCollectedEvent&) {
                opened = engine::Time::Elapsed();
                recorder.Clear();
            }));
    Hero(level)->Movement()->Move(kRight);
    std::vector<double> taps;
    for (int i = 0; i < 60; ++i) {
        const int before = heavy();
        Frames(1);
        if (opened >= 0 && heavy() > before) taps.push_back(engine::Time::Elapsed() - opened);
        if (opened >= 0 && taps.empty() && heavy() > 0) taps.push_back(0);
    }
    // Within the frame the delays are counted from (the pickup comes in a physics step of a frame).
    ASSERT_EQ(taps.size(), 3u);
    EXPECT_NEAR(taps[0], 0.0, 1.0 / 60);
    EXPECT_NEAR(taps[1], 0.12, 2.0 / 60);
    EXPECT_NEAR(taps[2], 0.24, 2.0 / 60);
}

TEST_F(Pickups, ABodyThatIsNotTheHeroPicksNothingUp) {
    auto* level = BuildMap(kChestThenKey);
    ASSERT_NE(level, nullptr);
    SendBody(Centre(6, 2), Centre(5, 1));
    Frames(5);
    EXPECT_FALSE(ContentAt<game::meta::CollectableResource>(*level, 5, 1)->IsCollected());
    EXPECT_EQ(Level(kKeys), 0);
}

// Without the scene's resources the chest could never open: the level does not build, and says why.
class PickupsWithoutScene : public metatest::MetaPlayTest {};

TEST_F(PickupsWithoutScene, AChestThatGotNoResourcesFailsItsInit) {
    StartWith();
    auto asset = game::level::LevelTextMap::Parse(kChestThenKey, "test map");
    auto build = game::level::LevelBuild::Build(asset, "Level", nullptr, game::data::Setting{});
    for (int i = 0; i < 20 && !build.IsCompleted(); ++i) Frames(1);
    ASSERT_TRUE(build.IsCompleted());
    EXPECT_THROW(build.GetResult(), std::runtime_error);
    EXPECT_TRUE(Log().Contains(engine::LogType::Error,
                               "Chest 'Chest': no resources controller with its configuration was injected"));
}

TEST(CollectableResourceDataTest, CopiesKeepTheLockAndEqualityIgnoresTheKeysPrice) {
    using game::meta::CollectableResourceData;
    using game::meta::ResourcePack;
    CollectableResourceData chest(ResourcePack(kGold, 1), 3), coin(ResourcePack(kGold, 1));
    auto chestCopy = std::dynamic_pointer_cast<CollectableResourceData>(chest.Copy());
    auto coinCopy = std::dynamic_pointer_cast<CollectableResourceData>(coin.Copy());
    EXPECT_TRUE(chestCopy->IsLokced());
    EXPECT_EQ(chestCopy->KeysPriceToOpen(), 3);
    EXPECT_FALSE(coinCopy->IsLokced());
    EXPECT_EQ(coinCopy->KeysPriceToOpen(), 1);
    EXPECT_TRUE(chest.Equals(&*std::make_shared<CollectableResourceData>(ResourcePack(kGold, 1), 5)));
    EXPECT_FALSE(chest.Equals(&coin));
}

}  // namespace
