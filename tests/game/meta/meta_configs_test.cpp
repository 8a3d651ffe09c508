// The configuration assets of resources, boosters, the wheel and the shop: the shipped ones load and agree
// with each other; a bad entry is refused when loading, naming the asset and the field.
#include "game/meta/meta_configs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/meta/boosters/booster_id.h"
#include "support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;
using game::meta::MetaConfigs;

// Loads the configuration either straight from the shipped assets or from a copy in the test's
// data directory. A case that spoils a file calls UseCopy first and then Replace, which edits only
// the copy.
class MetaConfigsTest : public testsupport::EngineTest {
protected:
    engine::assets::AssetCatalogue& Catalogue() { return engine->Service<engine::assets::AssetCatalogue>(); }
    // The shipped configuration, copied where a case may spoil one file.
    void UseCopy() {
        const fs::path root = dataDir.File("assets");
        fs::create_directories(root / "Config");
        // Overwriting matters because the cases share one directory: each copy puts back the file
        // the previous case spoiled. Only the files directly in Config are copied, so nothing else
        // lies under the new root.
        for (const auto& f : fs::directory_iterator(fs::path(SLIDEMAZE_TEST_ASSETS) / "Config"))
            fs::copy_file(f.path(), root / "Config" / f.path().filename(),
                          fs::copy_options::overwrite_existing);
        Catalogue().SetRoot(root.string());
    }
    // Changes the first match only, so the text searched for must be long enough to hit the
    // intended entry. A failed ASSERT here leaves just this helper, not the calling test, which
    // then goes on with an unspoiled file.
    void Replace(const std::string& file, const std::string& from, const std::string& to) {
        const fs::path path = fs::path(dataDir.File("assets")) / "Config" / file;
        std::ifstream in(path);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // before the catalogue reads it.
        std::ofstream(path, std::ios::trunc) << text;
    }
};

TEST_F(MetaConfigsTest, TheShippedConfigurationLoadsAndAgrees) {
    Catalogue().SetRoot(SLIDEMAZE_TEST_ASSETS);
    MetaConfigs c = MetaConfigs::LoadAll(Catalogue());
    EXPECT_EQ(c.resources->GetCoinsResource().ID(), "Gold");
    EXPECT_EQ(c.wheel->Packs().size(), 8u);
    // Goes through all booster ids, so a new booster without a gold price, both icons or a
    // resource view fails here by name.
    for (game::meta::BoosterID id : game::meta::BoosterIDs::All) {
        const std::string name = game::meta::BoosterIDs::Name(id);
        ASSERT_NE(c.boosterPrices->GetPrice(name), nullptr) << name;
        EXPECT_EQ(c.boosterPrices->GetPrice(name)->Resource().ID(), "Gold");
        EXPECT_NE(c.boostersView->GetViewData(name).GetIcon(), nullptr);
        EXPECT_NE(c.boostersView->GetViewData(name).GrayIcon(), nullptr);
        EXPECT_NE(c.resourcesView->GetViewData(name).GetIconNow(), nullptr);
    }
    EXPECT_EQ(c.shop->Items().size(), 3u);
    EXPECT_EQ(c.shop->Offers().size(), 3u);
    EXPECT_EQ(c.shop->AltItems().size(), 1u);
    EXPECT_EQ(c.shop->OffersDuration(), std::chrono::minutes(30));
    // The two lookups treat an unknown id differently: view data throws, while a price comes back
    // as null, which a caller has to check.
    EXPECT_THROW(c.resourcesView->GetViewData("Gems"), std::out_of_range);
    EXPECT_EQ(c.boosterPrices->GetPrice("Gems"), nullptr);
}

TEST_F(MetaConfigsTest, BadEntriesAreRefusedNamingTheAssetAndField) {
    // The error is the part of the message that must appear, not necessarily the whole of it.
    struct Case {
        const char* file;
        const char* from;
        const char* to;
        const char* error;
    };
    // The indexes in the messages count from 0. For duplicates the later entry is blamed: renaming
    // Coins to Power reports _prices[4], not the earlier Power. The long _reward row sets the
    // reward to null and moves the old object under an unused key, so the JSON stays well formed
    // and only the missing reward is at fault. Its text runs on to "200" to reach the second item.
    // The Gems rows show that the wheel and the shop are checked against the resources' view data.
    const Case cases[] = {
        {"ResourcesConfig.json", R"("_id": "Gold" } },)", R"("_id": "coins" } },)",
         "Config/ResourcesConfig: _resources[0]: 'coins' is a booster's name"},
        {"BoostersPricing.json", R"("_id": "Coins")", R"("_id": "Power")",
         "Config/BoostersPricing: _prices[4]._id: 'Power' is priced twice"},
        {"BoostersPricing.json", R"("_count": 25)", R"("_count": 0)",
         "Config/BoostersPricing: _prices[0]._price: the count must be above 0, got 0"},
        {"BoostersPricing.json", R"("_id": "Shild")", R"("_id": "Shield")",
         "Config/BoostersPricing: _prices[0]._id: unknown value 'Shield'"},
        {"BoostersViewDataConfig.json", R"("_icon": "Freeze")", R"("_icon": "Snow")",
         "Config/BoostersViewDataConfig: _data[3]: _icon: no icon is named 'Snow'"},
        {"BoostersViewDataConfig.json", R"("_onUsedSound": "BoosterUsed")", R"("_onUsedSound": "Boom")",
         "_onUsedSound: no sound is named 'Boom'"},
        {"ResourcesViewDataConfig.json", R"("_icon": "Keys")", R"("_icon": "Key")",
         "Config/ResourcesViewDataConfig: _data[1]: _icon: no icon is named 'Key'"},
        {"ResourcesViewDataConfig.json", R"("_id": "Freeze")", R"("_id": "Gold")",
         "Config/ResourcesViewDataConfig: _data[5]: 'Gold' is described twice"},
        {"WheelOfLuckConfig.json", R"("_count": 5,)", R"("_count": 0,)",
         "Config/WheelOfLuckConfig: _data[0]: the prize must be above 0, got 0"},
        {"WheelOfLuckConfig.json", R"("_id": "Keys")", R"("_id": "Gems")",
         "Config/WheelOfLuckConfig: _data[2]: 'Gems' has no view data in Config/ResourcesViewDataConfig"},
        {"ShopCatalogue.json", R"("_reward": {
    "$type": "ResourceReward",
    "_viewData": {
     "_info": "200")",
         R"("_reward": null, "_unused": {
    "$type": "ResourceReward",
    "_viewData": {
     "_info": "200")",
         "Config/ShopCatalogue: _items[1]: _reward: the item 'gold_chest' grants nothing"},
        {"ShopCatalogue.json", R"("_id": "gold_chest")", R"("_id": "gold_pouch")",
         "Config/ShopCatalogue: _items[1]._id: 'gold_pouch' is used twice"},
        {"ShopCatalogue.json", R"("_resourceID": "Keys",)", R"("_resourceID": "Shild",)",
         "_price._resourceID: 'Shild' is a booster, not a currency"},
        {"ShopCatalogue.json", R"("_amount": 1)", R"("_amount": 0)",
         "_price._amount: must be above 0, got 0"},
        {"ShopCatalogue.json", R"("_id": "Secret")", R"("_id": "Gems")",
         "Config/ShopCatalogue: _items[2]._rewards[0]._pack: 'Gems' has no view data"},
        {"ShopCatalogue.json", R"("_hours": 0.5,)", R"("_hours": -1,)", "_hours: must be 0 or more, got -1"},
        {"ShopCatalogue.json", R"("$type": "SinglePurchaseValidator")", R"("$type": "OncePerDay")",
         "unknown type 'OncePerDay'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.to);
        // Starting from a fresh copy leaves one fault per case, so the message can't come from an
        // earlier one.
        UseCopy();
        Replace(c.file, c.from, c.to);
        try {
            MetaConfigs::LoadAll(Catalogue());
            // Reached only if nothing was thrown. It records the failure without stopping, so the
            // remaining cases still run.
            ADD_FAILURE() << "loaded";
        } catch (const engine::serial::SerialError& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
    // Restores the file the last case changed, so the missing wheel asset is the only fault. An
    // absent file raises the same error type as a bad entry.
    UseCopy();
    fs::remove(fs::path(dataDir.File("assets")) / "Config" / "WheelOfLuckConfig.json");
    EXPECT_THROW(MetaConfigs::LoadAll(Catalogue()), engine::serial::SerialError);
}

}  // namespace
