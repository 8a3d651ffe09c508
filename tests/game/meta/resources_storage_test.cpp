// Resource kinds, packs and the counted storage: case-insensitive kinds, truncated amounts, counts that never
// go negative or wrap, and the Changed events of every operation; the shipped resources configuration.
#include "game/meta/resources_storage.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <stdexcept>
#include <unordered_map>

#include "engine/assets/asset_catalogue.h"
#include "game/meta/resources_config.h"
#include "support/engine_fixture.h"

using namespace game::meta;
using game::foundation::ValueChange;
using Source = ResourcesStorage::ChangeSource;

namespace {

// Checks the resource types from the bottom up: kinds, packs, the storage that counts them, and
// the configuration asset that names them. The storage tests are mostly tables, where each row
// builds a fresh Recorded with one pack or none, applies one operation, and compares the count,
// the number of packs and the Changed events. A start of -1 stands for a storage without the pack,
// which several operations treat differently from a pack of 0. The configuration tests need the
// engine, because they load through its asset catalogue.
const ResourceTemplate kCoins("Coins");
const ResourceTemplate kKeys("Keys");
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// A copy of one event's values. The event points to the live pack, whose count moves on with later
// changes, so the count has to be taken while the event is raised.
struct Seen {
    std::string id;
    int count;
    float delta;
    Source source;
};

// A storage with a recorder of its Changed events.
struct Recorded {
    // The listener holds this object's address, so a Recorded must not be copied or moved once
    // built. It is attached after the storage has taken its packs, so the starting packs leave no
    // events.
    explicit Recorded(std::vector<std::shared_ptr<ResourcePack>> packs = {}) : storage(std::move(packs)) {
        storage.Changed.Add([this](const ResourcesStorage::ResourceChange& c) {
            events.push_back({c.Pack->Resource().ID(), c.Pack->Count(), c.Delta.Value(), c.Source});
        });
    }
    ResourcesStorage storage;
    std::vector<Seen> events;
};

// Makes a new pack on each call, since a storage keeps and changes the very pack it is given.
std::shared_ptr<ResourcePack> Pack(const ResourceTemplate& t, int count) {
    return std::make_shared<ResourcePack>(t, count);
}

TEST(ResourceTemplateTest, IdsCompareAndHashWithoutRegardToCase) {
    EXPECT_EQ(ResourceTemplate("Coins"), ResourceTemplate("coins"));
    EXPECT_EQ(ResourceTemplate("KEYS"), ResourceTemplate("keys"));
    EXPECT_FALSE(ResourceTemplate("Coins") == ResourceTemplate("Coin"));
    EXPECT_FALSE(ResourceTemplate("") == ResourceTemplate("x"));
    // Kinds that compare equal must hash equal too, or an unordered_map would keep "Coins" and
    // "coins" as two entries.
    EXPECT_EQ(std::hash<ResourceTemplate>()(ResourceTemplate("Coins")),
              std::hash<ResourceTemplate>()(ResourceTemplate("cOINS")));
    std::unordered_map<ResourceTemplate, int> map;
    map[ResourceTemplate("Coins")] = 1;
    // Finds the entry made under "Coins" and raises it from 1 to 2.
    map[ResourceTemplate("coins")] += 1;
    EXPECT_EQ(map.size(), 1u);
    EXPECT_EQ(map.at(kCoins), 2);

    Recorded r;
    r.storage.Change(ResourceTemplate("coins"), ValueChange("coins", 3));
    r.storage.Change(ResourceTemplate("COINS"), ValueChange("COINS", 2));
    EXPECT_EQ(r.storage.GetValue(kCoins), 5);
    EXPECT_EQ(r.storage.Content().size(), 1u);
}

TEST(ResourcePackTest, ResourceTextEqualityAndAsset) {
    EXPECT_EQ(ResourcePack(kCoins, 5).ToString(), "Coins: 5");
    EXPECT_EQ(ResourcePack(kCoins, 5), ResourcePack(ResourceTemplate("coins"), 5));
    EXPECT_FALSE(ResourcePack(kCoins, 5) == ResourcePack(kCoins, 4));
    std::shared_ptr<const ResourceTemplateAsset> asset;
    // A pack built from a plain kind has no asset to hand out, so the call returns false.
    EXPECT_FALSE(ResourcePack(kCoins, 5).HasResourceAsset(asset));
    auto keysAsset = std::make_shared<const ResourceTemplateAsset>(kKeys);
    ResourcePack viaAsset(keysAsset, 2);
    EXPECT_EQ(viaAsset.Resource(), kKeys);
    // The copy must carry the asset along with the kind and the count; the check below compares
    // pointers, so it has to be the same asset object.
    ResourcePack copy = viaAsset;
    EXPECT_TRUE(copy.HasResourceAsset(asset));
    EXPECT_EQ(asset, keysAsset);
}

TEST(ResourcesStorageTest, ConstructionKeepsThePacksAndRefusesBadOnes) {
    auto coins = Pack(kCoins, 4);
    ResourcesStorage storage({coins, Pack(kKeys, 0)});
    EXPECT_EQ(storage.GetValue(kCoins), 4);
    // Asking for an unknown kind gives 0 and adds no pack: the storage still holds two packs
    // further down.
    EXPECT_EQ(storage.GetValue(ResourceTemplate("Gems")), 0);
    storage.Change(kCoins, ValueChange("Coins", 1));
    EXPECT_EQ(coins->Count(), 5);  // the given pack itself is the stored one
    ASSERT_EQ(storage.Content().size(), 2u);
    EXPECT_EQ(storage.Content()[0]->Resource(), kCoins);

    using Packs = std::vector<std::shared_ptr<ResourcePack>>;
    // Three lists to refuse: the same kind twice when case is ignored, a negative count, and a
    // list holding one null pack.
    for (const Packs& bad : {Packs{Pack(kCoins, 1), Pack(ResourceTemplate("coins"), 2)},
                             Packs{Pack(kCoins, -1)}, Packs{nullptr}})
        EXPECT_THROW(ResourcesStorage{bad}, std::invalid_argument);
}

// Amounts are truncated toward zero; a count never goes below zero or past the largest int.
TEST(ResourcesStorageTest, ChangeTruncatesAndNeverGoesNegative) {
    struct Case {
        int start;  // -1: no pack
        float delta;
        int expected;  // -1: refused with "Wron count after change!"
        bool event;
    };
    // With 5 in the pack, 0.9 truncates to 0, so the count stays but the event is still raised;
    // only a delta of exactly zero, of either sign, is silent. An amount of -5.9 counts as -5 and
    // leaves 0, while -6 is refused. A missing pack is created by a positive amount, even by 0.5,
    // which gives a pack of 0. Results above INT_MAX stop there, and 3e9, which does not fit an
    // int, must not wrap.
    const Case cases[] = {
        {5, 2.0f, 7, true},       {5, 0.9f, 5, true},
        {5, -0.9f, 5, true},      {5, 2.99f, 7, true},
        {5, -2.99f, 3, true},     {5, 0.0f, 5, false},
        {5, -0.0f, 5, false},     {5, -5.0f, 0, true},
        {5, -5.9f, 0, true},      {5, -6.0f, -1, false},
        {-1, 3.0f, 3, true},      {-1, -1.0f, -1, false},
        {-1, 0.5f, 0, true},      {INT_MAX - 1, 5.0f, INT_MAX, true},
        {0, 3e9f, INT_MAX, true}, {INT_MAX, -3e9f, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " + " << c.delta);
        Recorded r(c.start < 0 ? std::vector<std::shared_ptr<ResourcePack>>{}
                               : std::vector{Pack(kCoins, c.start)});
        if (c.expected < 0) {
            try {
                r.storage.Change(kCoins, ValueChange("Coins", c.delta), Source::Collected);
                ADD_FAILURE() << "no error";
            } catch (const std::logic_error& e) {
                EXPECT_STREQ(e.what(), "Wron count after change!");
            }
            EXPECT_EQ(r.storage.Content().size(), c.start < 0 ? 0u : 1u);  // no pack made
            // After a refusal the old count stands; a missing pack reads as 0, hence the max with
            // the -1 marker.
            EXPECT_EQ(r.storage.GetValue(kCoins), std::max(c.start, 0));
        } else {
            r.storage.Change(kCoins, ValueChange("Coins", c.delta), Source::Collected);
            EXPECT_EQ(r.storage.GetValue(kCoins), c.expected);
        }
        ASSERT_EQ(r.events.size(), c.event ? 1u : 0u);
        if (c.event) {
            EXPECT_EQ(r.events[0].count, c.expected);
            EXPECT_EQ(r.events[0].delta, c.delta);  // the change as asked, fraction and all
            EXPECT_EQ(r.events[0].source, Source::Collected);
        }
    }
}

TEST(ResourcesStorageTest, TryChangeNeverCreatesAndRefusesOverdrafts) {
    struct Case {
        int start;  // -1: no pack
        float delta;
        bool ok;
        int expected;
        bool event;
    };
    // A refusal is a false result here and not an exception, also for NaN and the infinities. Zero
    // succeeds without an event even when there is no pack, but 3 on a missing pack is refused,
    // where Change would create one. Going past INT_MAX is no refusal: the count stays at the
    // limit and the event is raised.
    const Case cases[] = {
        {5, -5.0f, true, 0, true},   {5, -6.0f, false, 5, false},
        {5, 0.0f, true, 5, false},   {5, 1.5f, true, 6, true},
        {-1, 3.0f, false, 0, false}, {-1, 0.0f, true, 0, false},
        {5, kNaN, false, 5, false},  {5, kInf, false, 5, false},
        {5, -kInf, false, 5, false}, {INT_MAX, 1.0f, true, INT_MAX, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " + " << c.delta);
        Recorded r(c.start < 0 ? std::vector<std::shared_ptr<ResourcePack>>{}
                               : std::vector{Pack(kCoins, c.start)});
        EXPECT_EQ(r.storage.TryChange(kCoins, ValueChange("Coins", c.delta), Source::Revive), c.ok);
        EXPECT_EQ(r.storage.GetValue(kCoins), c.expected);
        // The number of packs must not move in any row, whether the change was accepted or
        // refused.
        EXPECT_EQ(r.storage.Content().size(), c.start < 0 ? 0u : 1u);
        EXPECT_EQ(r.events.size(), c.event ? 1u : 0u);
    }
}

TEST(ResourcesStorageTest, ChangeWithRemainsTakesWhatItCan) {
    struct Case {
        int start;  // -1: no pack
        float delta;
        bool left;
        float remains;
        int expected;
        std::vector<float> events;
    };
    // Taking 8 from 5 gives the 5 there are and leaves -3; -8.7 leaves the same, because it is
    // truncated first. When everything fits, the result is false and the remains hold the whole
    // requested change, not zero, so callers must look at the result first. A missing pack takes
    // nothing and passes on the full amount, even a gain, with no event. An existing pack of 0
    // also takes nothing but does raise an event.
    const Case cases[] = {
        {5, -8.0f, true, -3.0f, 0, {-5.0f}},  {5, -8.7f, true, -3.0f, 0, {-5.0f}},
        {5, -3.0f, false, -3.0f, 2, {-3.0f}}, {5, 4.0f, false, 4.0f, 9, {4.0f}},
        {5, 0.0f, false, 0.0f, 5, {}},        {-1, -2.0f, true, -2.0f, 0, {}},
        {-1, 2.0f, true, 2.0f, 0, {}},        {0, -1.0f, true, -1.0f, 0, {-0.0f}},
        {5, kNaN, true, kNaN, 5, {}},         {5, -3e9f, true, -3e9f, 0, {-5.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " + " << c.delta);
        Recorded r(c.start < 0 ? std::vector<std::shared_ptr<ResourcePack>>{}
                               : std::vector{Pack(kCoins, c.start)});
        // Kept in a variable to be compared with the remains below. Two changes differ even with
        // the same id and amount, as the row taking 3 from 5 shows.
        ValueChange delta("Coins", c.delta);
        // Starts empty, so the check after the call proves that the remains are filled in on both
        // results.
        std::optional<ValueChange> remains;
        EXPECT_EQ(r.storage.ChangeWithRemains(kCoins, delta, remains, Source::BoosterPurchase), c.left);
        ASSERT_TRUE(remains);
        EXPECT_FALSE(*remains == delta);  // a fresh change
        EXPECT_EQ(remains->ID(), "Coins");
        // NaN never equals itself, so it needs isnan. For -3e9 the expected value is worked out as
        // a double and then rounded: floats of that size lie 256 apart, so the 5 taken vanishes
        // and the remains are -3e9 again.
        if (std::isnan(c.remains))
            EXPECT_TRUE(std::isnan(remains->Value()));
        else if (c.delta == -3e9f)
            EXPECT_EQ(remains->Value(), static_cast<float>(-3e9 + 5.0));
        else
            EXPECT_EQ(remains->Value(), c.remains);
        EXPECT_EQ(r.storage.GetValue(kCoins), c.expected);
        ASSERT_EQ(r.events.size(), c.events.size());
        for (std::size_t i = 0; i < c.events.size(); ++i) EXPECT_EQ(r.events[i].delta, c.events[i]);
    }
}

TEST(ResourcesStorageTest, NonFiniteAmountsAreRefusedByChange) {
    for (float v : {kNaN, kInf, -kInf}) {
        Recorded r({Pack(kCoins, 5)});
        EXPECT_THROW(r.storage.Change(kCoins, ValueChange("Coins", v)), std::invalid_argument);
        // The storage has no Keys pack, and the refusal must come before one is created, so the
        // content stays at one pack.
        EXPECT_THROW(r.storage.Change(kKeys, ValueChange("Keys", v)), std::invalid_argument);
        EXPECT_EQ(r.storage.GetValue(kCoins), 5);
        EXPECT_EQ(r.storage.Content().size(), 1u);
        EXPECT_TRUE(r.events.empty());
    }
}

TEST(ResourcesStorageTest, MergeAddsEveryPackAndLeavesTheSourceAlone) {
    Recorded into({Pack(kCoins, 1)});
    // "coins" has to join the existing Coins pack (1 + 2 = 3), while Keys has no pack in the
    // target and gets a new one.
    ResourcesStorage from({Pack(ResourceTemplate("coins"), 2), Pack(kKeys, 3)});
    into.storage.Merge(from);
    EXPECT_EQ(into.storage.GetValue(kCoins), 3);
    EXPECT_EQ(into.storage.GetValue(kKeys), 3);
    EXPECT_EQ(from.GetValue(kCoins), 2);
    EXPECT_EQ(from.GetValue(kKeys), 3);
    ASSERT_EQ(into.events.size(), 2u);
    // The event carries the amount merged in, 2, and the count after it, 3.
    EXPECT_EQ(into.events[0].delta, 2.0f);
    EXPECT_EQ(into.events[0].count, 3);
    EXPECT_EQ(into.events[0].source, Source::StoragesMerge);
    EXPECT_EQ(into.events[1].id, "Keys");
    // The merged packs are the storage's own: changing the source later does not reach them.
    from.Change(kKeys, ValueChange("Keys", 10));
    EXPECT_EQ(into.storage.GetValue(kKeys), 3);

    Recorded big({Pack(kCoins, INT_MAX - 1)});
    big.storage.Merge(big.storage);  // into itself: each pack once, saturated
    EXPECT_EQ(big.storage.GetValue(kCoins), INT_MAX);
    EXPECT_EQ(big.events.size(), 1u);

    Recorded empty;
    // Merging an empty storage raises no event.
    empty.storage.Merge(ResourcesStorage());
    EXPECT_TRUE(empty.events.empty());
}

TEST(ResourcesStorageTest, ClearZeroesEveryPackThenEmpties) {
    Recorded none;
    none.storage.Clear();
    EXPECT_TRUE(none.events.empty());

    auto a = Pack(kCoins, 3);
    Recorded r({a, Pack(kKeys, 0)});
    r.storage.Clear();
    // Clear reports every pack, also the one already at 0, whose event has a delta of 0. Change
    // would stay silent for such a delta.
    ASSERT_EQ(r.events.size(), 2u);
    EXPECT_EQ(r.events[0].delta, -3.0f);
    EXPECT_EQ(r.events[0].count, 0);
    EXPECT_EQ(r.events[1].delta, 0.0f);
    EXPECT_EQ(r.events[1].source, Source::Clear);
    EXPECT_TRUE(r.storage.Content().empty());
    // The storage shares the pack with this test, so a holder of the pointer sees it zeroed and
    // not left at 3.
    EXPECT_EQ(a->Count(), 0);

    // What a listener adds while the storage clears is kept.
    Recorded again({Pack(kCoins, 3)});
    // Limits the listener to a single addition, so the expected count is exactly 1 however many
    // Clear events it hears.
    bool added = false;
    again.storage.Changed.Add([&](const ResourcesStorage::ResourceChange& c) {
        if (c.Source == Source::Clear && !added) {
            added = true;
            again.storage.Change(kKeys, ValueChange("Keys", 1));
        }
    });
    again.storage.Clear();
    EXPECT_EQ(again.storage.GetValue(kKeys), 1);
}

class ResourcesConfigAsset : public testsupport::EngineTest {
protected:
    // The type is registered before any load, because the JSON names it in its "$type" field.
    ResourcesConfigAsset() { ResourcesConfig::RegisterType(); }
    // The loaded config, or null with the error text.
    std::shared_ptr<ResourcesConfig> Load(std::string* error = nullptr) {
        auto handle =
            engine->Service<engine::assets::AssetCatalogue>().Load<ResourcesConfig>(ResourcesConfig::PATH);
        // The load is given one frame to finish before its handle is read.
        Frames(1);
        if (error) *error = handle.Error();
        return handle.Succeeded() ? handle.Result() : nullptr;
    }
};

TEST_F(ResourcesConfigAsset, ShippedConfigNamesCoinsKeysAndAChestOfCoins) {
    auto config = Load();
    ASSERT_TRUE(config);
    EXPECT_EQ(config->GetCoinsResource().ID(), "Coins");
    EXPECT_EQ(config->GetResourceForChestOpening().ID(), "Keys");
    EXPECT_EQ(config->Resources().size(), 2u);
    EXPECT_EQ(config->GetChestReward().Resource(), kCoins);
    // The exact reward is left open, so the shipped amount can be tuned without touching this
    // test, as long as it stays above 1.
    EXPECT_GT(config->GetChestReward().Count(), 1);
}

TEST_F(ResourcesConfigAsset, BadConfigsFailNamingTheAssetAndField) {
    // Each text breaks one rule and is paired with a part of the error it must give: too few
    // kinds, a kind repeated in another case, an empty id, a negative reward. The index in the
    // message is zero-based, so _resources[1] is the second entry.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"$type":"ResourcesConfig","_resources":[{"_resource":{"_id":"Coins"}}],
             "_chestReward":{"_count":1,"_resource":{"_id":"Coins"}}})",
         "needs at least 2 kinds"},
        {R"({"$type":"ResourcesConfig","_resources":[{"_resource":{"_id":"Coins"}},{"_resource":{"_id":"coins"}}],
             "_chestReward":{"_count":1,"_resource":{"_id":"Coins"}}})",
         "_resources[1]: 'coins' is listed twice"},
        {R"({"$type":"ResourcesConfig","_resources":[{"_resource":{"_id":"Coins"}},{"_resource":{"_id":""}}],
             "_chestReward":{"_count":1,"_resource":{"_id":"Coins"}}})",
         "_resources[1]: empty resource id"},
        {R"({"$type":"ResourcesConfig","_resources":[{"_resource":{"_id":"Coins"}},{"_resource":{"_id":"Keys"}}],
             "_chestReward":{"_count":-4,"_resource":{"_id":"Coins"}}})",
         "_chestReward: the count cannot be negative, got -4"},
    };
    // Points the catalogue at the test's own folder, so the broken files are read in place of the
    // shipped one.
    engine->Service<engine::assets::AssetCatalogue>().SetRoot(dataDir.Path());
    // A file stream does not create missing folders, so without this the writes below would fail.
    std::filesystem::create_directories(dataDir.File("Config"));
    for (auto [text, message] : cases) {
        SCOPED_TRACE(text);
        {
            // The same file is overwritten for every case, and the inner block closes it so that
            // the text is on disk before the load.
            std::ofstream out(dataDir.File("Config/ResourcesConfig.json"), std::ios::trunc);
            out << text;
        }
        std::string error;
        EXPECT_EQ(Load(&error), nullptr);
        // The error must name the asset as well as the field, so that a bad file can be found from
        // the log.
        EXPECT_NE(error.find("Config/ResourcesConfig"), std::string::npos) << error;
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
    // Configs built in code can hold too few kinds. Building them does not throw; the getter does
    // when its entry is missing, the first for coins and the second for opening chests.
    EXPECT_THROW(ResourcesConfig().GetCoinsResource(), std::out_of_range);
    EXPECT_THROW(
        ResourcesConfig(ResourcePack(), {ResourceTemplateAsset(kCoins)}).GetResourceForChestOpening(),
        std::out_of_range);
}

}  // namespace
