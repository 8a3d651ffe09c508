// One balance for every writer: what the scenes, the rewards, the shop and the boosters change reaches the
// saved record at once as the saved value plus the change, and a save and a fresh start read it back.
#include <gtest/gtest.h>

#include "game/meta/player_resources_wallet.h"
#include "game/meta/resource_reward.h"
#include "game/meta/resources_list_reward.h"
#include "game/meta/resources_rewards_context.h"
#include "game/meta/shop/shop.h"
#include "game/meta/showable_gain_result.h"
#include "game/meta/text_gain_result.h"
#include "game/meta/wheel/wheel_of_luck_controller.h"
#include "meta_play_fixture.h"

namespace {

using game::meta::ResourcePack;
using game::meta::ResourceTemplate;

const ResourceTemplate kGold("Gold");

class Balance : public metatest::MetaPlayTest {
protected:
    // Saves, then starts the program again from the saved files.
    void Restart() {
        (void)game::data::Db::Instance().Save();
        game::data::Db::SetInstance(nullptr);
        Await(game::data::Db::Instance().Initialize());
    }
    // The menu's rewards: no booster registry there.
    std::shared_ptr<game::meta::ResourcesRewardsContext> MenuContext() {
        return std::make_shared<game::meta::ResourcesRewardsContext>(Resources(), Configs().resourcesView);
    }
    void ShieldPrize(bool boostersThere);
};

// The wheel's sector 3 is one shield; the menu has no booster registry, the game scene has one.
void Balance::ShieldPrize(bool boostersThere) {
    StartWith(R"({"_keys":["Gold","Shild"],"_values":[10,3]})");
    BuildScene();
    if (boostersThere) MakeBoosters();
    auto context = std::make_shared<game::meta::ResourcesRewardsContext>(Resources(), Configs().resourcesView,
                                                                         boostersThere ? boosters : nullptr);
    auto* wheel = engine::GameObject::Create("Wheel")->AddComponent<game::meta::WheelOfLuckController>();
    wheel->SetDef({.config = Configs().wheel, .viewDataConfig = Configs().resourcesView, .clock = nullptr});
    wheel->SetRewardsContext(context);
    ASSERT_EQ(Configs().wheel->Packs()[3].ToString(), "Shild: 1");
    wheel->ProcessRewards(3, {});
    EXPECT_EQ(Saved("Shild"), 4);
    EXPECT_EQ(Resources()->GlobalStorage().GetValue(ResourceTemplate("Shild")), 0);  // not a resource
    if (boostersThere) {
        EXPECT_EQ(boosters->GetCount("Shild"), 4);
    }
    Restart();
    EXPECT_EQ(Saved("Shild"), 4);
    EXPECT_EQ(Saved("Gold"), 10);
}

TEST_F(Balance, AMenuPrizeOfOneShieldOnTopOfThreeSavedGivesFour) {
    ShieldPrize(false);
}

TEST_F(Balance, AGamePrizeOfOneShieldOnTopOfThreeSavedGivesFour) {
    ShieldPrize(true);
}

TEST_F(Balance, AShopPaymentIsNotUndoneWhenTheLevelEnds) {
    StartWith(R"({"_keys":["Gold","Keys"],"_values":[100,0]})");
    BuildScene();
    auto resources = Resources();
    auto context = std::make_shared<game::meta::ResourcesRewardsContext>(resources, Configs().resourcesView);
    auto* shop = engine::GameObject::Create("Shop")->AddComponent<game::meta::Shop>();
    shop->SetCatalogue(Configs().shop);
    shop->Initialize(std::make_shared<game::meta::PlayerResourcesWallet>(User()),
                     game::data::Db::Instance().ShopData());
    shop->SetGlobalContext(context);
    resources->LevelStorage().Change(kGold, game::foundation::ValueChange("Gold", 5));  // picked up meanwhile

    auto offer = Configs().shop->Offers()[1];  // three keys for 60 gold
    ASSERT_EQ(offer->ID(), "key_offer");
    ASSERT_TRUE(shop->BuyItem(*offer));
    EXPECT_EQ(Saved("Gold"), 40);
    EXPECT_EQ(resources->GlobalStorage().GetValue(kGold), 40);  // the scene's balance follows the wallet
    EXPECT_EQ(Saved("Keys"), 3);

    resources->FlushLevelStorageToGlobal();  // the level is won
    resources->Save();
    EXPECT_EQ(Saved("Gold"), 45);
    Restart();
    EXPECT_EQ(Saved("Gold"), 45);
    EXPECT_EQ(Saved("Keys"), 3);
}

TEST_F(Balance, ASpendInTheGameSceneIsSavedByTheNextSaveWhoeverMakesIt) {
    StartWith(R"({"_keys":["Gold"],"_values":[100]})");
    BuildScene();
    MakeBoosters();
    ASSERT_NE(Play(7), nullptr);
    ASSERT_TRUE(shop->TryBuy(*shild));
    Restart();  // some other save, e.g. on leaving the application
    EXPECT_EQ(Saved("Gold"), 75);
    EXPECT_EQ(Saved("Shild"), 1);
}

TEST_F(Balance, AMultipliedRewardGrantsACopyAndShowsWhatItGranted) {
    StartWith(R"({"_keys":["Gold"],"_values":[0]})");
    BuildScene();
    auto context = MenuContext();
    auto reward = game::meta::ResourceReward::Create(ResourcePack(kGold, 5), game::meta::Showable());
    std::vector<int> packSeen;
    Resources()->GlobalStorage().Changed.Add([&](const game::meta::ResourcesStorage::ResourceChange&) {
        packSeen.push_back(reward->Pack().Count());
    });
    auto result = reward->Gain(*context, 3);
    EXPECT_EQ(Saved("Gold"), 15);
    EXPECT_EQ(packSeen, std::vector<int>{5});  // the configured pack never held 15
    EXPECT_EQ(reward->Pack().Count(), 5);
    auto* shown = dynamic_cast<game::meta::ShowableGainResult*>(result.get());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetInfo({}), "15");

    // A grant that throws leaves the asset as configured too.
    Resources()->Dispose();
    struct Throwing final : game::meta::IRewardsContext {
        game::meta::RewardGainResultPtr ProcessReward(game::meta::IReward&) override {
            throw std::runtime_error("no grant");
        }
        game::meta::RewardGainResultPtr ProcessReward(game::meta::IReward& r, int) override {
            return ProcessReward(r);
        }
    } throwing;
    EXPECT_THROW(reward->Gain(throwing, 2.5f), std::runtime_error);
    EXPECT_EQ(reward->Pack().Count(), 5);
}

// A list granted twice: each pack times two, a booster id to its saved count.
TEST_F(Balance, ListsAndUnknownRewardsThroughTheContext) {
    StartWith(R"({"_keys":["Gold","Power"],"_values":[0,2]})");
    BuildScene();
    auto context = MenuContext();
    game::meta::ResourcesListReward list({ResourcePack(kGold, 5), ResourcePack(ResourceTemplate("Power"), 1)},
                                         game::meta::Showable());
    auto combined = context->ProcessReward(list, 2);
    ASSERT_NE(combined, nullptr);
    EXPECT_EQ(Saved("Gold"), 10);
    EXPECT_EQ(Saved("Power"), 4);
    EXPECT_EQ(Resources()->GlobalStorage().GetValue(ResourceTemplate("Power")), 0);

    struct Other final : game::meta::IReward {
        game::meta::RewardGainResultPtr Gain(game::meta::IRewardsContext& c, int) override {
            return c.ProcessReward(*this);
        }
    } other;
    auto text = std::dynamic_pointer_cast<game::meta::TextGainResult>(context->ProcessReward(other));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Message(), "Unknown reward type");
}

TEST_F(Balance, ASavedCoinsEntryIsTheCoinsBoosterCount) {
    StartWith(R"({"_keys":["Gold","Coins"],"_values":[3,7]})");
    BuildScene();
    MakeBoosters();
    EXPECT_EQ(boosters->GetCount("Coins"), 7);
    EXPECT_EQ(Resources()->GlobalStorage().GetValue(kGold), 3);
    EXPECT_EQ(Resources()->GlobalStorage().Content().size(), 1u);
}

}  // namespace
