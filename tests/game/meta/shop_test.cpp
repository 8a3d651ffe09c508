// The shop over the saved records with a clock of the test's own: buying, the order of what a purchase
// raises, shows, substitutes, and the availability rules with their cooldowns and expiries.
#include "game/meta/shop/shop.h"

#include <gtest/gtest.h>

#include "fake_clock.h"
#include "game/data/shop_data_storage.h"
#include "game/meta/player_resources_wallet.h"
#include "game/meta/resource_reward.h"
#include "game/meta/resources_list_reward.h"
#include "game/meta/shop/shop_saved_data.h"
#include "game/meta/shop/shop_sounds_handler.h"
#include "game/meta/simple_reward_pack.h"
#include "support/engine_fixture.h"

namespace {

using game::meta::GamePrice;
using game::meta::ResourcePack;
using game::meta::ResourceTemplate;
using game::meta::ShopItemAsset;
using game::meta::ShopItemType;
using metatest::FakeClock;

// Grants into a plain map and records what it was given, in order.
class Recorder final : public game::meta::IRewardsContext {
public:
    // One entry per granted resource reward, written as id and count, such as "Gold: 5".
    std::vector<std::string> granted;
    // Other reward types leave no entry. The null result is deliberate in its effect: a purchase
    // has to succeed without a result to show.
    game::meta::RewardGainResultPtr ProcessReward(game::meta::IReward& reward) override {
        if (auto* r = dynamic_cast<game::meta::ResourceReward*>(&reward))
            granted.push_back(r->Pack().Resource().ID() + ": " + std::to_string(r->Pack().Count()));
        return nullptr;
    }
    // Drops the count, so each call leaves one entry however many were asked for.
    game::meta::RewardGainResultPtr ProcessReward(game::meta::IReward& reward, int) override {
        return ProcessReward(reward);
    }
};

std::shared_ptr<game::meta::ResourceReward> Gold(int count) {
    return std::make_shared<game::meta::ResourceReward>(ResourcePack(ResourceTemplate("Gold"), count),
                                                        game::meta::Showable());
}

// An offer that rewards 1 gold and costs 10 keys unless told otherwise. A null rule makes it
// always available.
std::shared_ptr<ShopItemAsset> Item(const std::string& id,
                                    std::shared_ptr<game::meta::AvailabilityValidator> rule, int price = 10) {
    return std::make_shared<ShopItemAsset>(id, ShopItemType::Offer, game::meta::Showable(), Gold(1),
                                           GamePrice("Keys", price), std::move(rule));
}

// Reads a rule from JSON, where "$type" names the concrete class, and returns it as the type asked
// for.
template <class T>
std::shared_ptr<T> Rule(const std::string& json) {
    std::shared_ptr<game::meta::AvailabilityValidator> rule;
    // Comes before the reading so that the class names in the JSON can be resolved. It runs on
    // every call of this helper.
    game::meta::ShopCatalogue::RegisterType();
    engine::serial::FromJson(json, rule, "rule");
    // Null when the JSON describes a rule of another type, so callers asking for a concrete class
    // should check the result.
    return std::dynamic_pointer_cast<T>(rule);
}

// Holds the user, the saved records, the clock and the context outside the shop, so a test can
// prepare them before opening it and inspect them afterwards.
class ShopTest : public testsupport::EngineTest {
protected:
    ShopTest() {
        // Set on the same user that the wallet later works on. Purchases are therefore visible
        // through Keys().
        user->Resources().SetValue("Keys", 100);
        context = std::make_shared<Recorder>();
    }
    // Puts a new shop on its own game object. The catalogue and the clock are set before
    // Initialize, which stamps the first start of the items with the clock's time, so a test that
    // needs earlier saved data or another time must set it before this call.
    game::meta::Shop& Open(std::vector<std::shared_ptr<ShopItemAsset>> items,
                           std::vector<std::shared_ptr<ShopItemAsset>> offers = {},
                           std::vector<std::shared_ptr<ShopItemAsset>> alt = {}) {
        shop = engine::GameObject::Create("Shop")->AddComponent<game::meta::Shop>();
        shop->SetCatalogue(
            std::make_shared<game::meta::ShopCatalogue>(std::move(items), std::move(offers), std::move(alt)));
        shop->SetTimeService(clock);
        shop->Initialize(std::make_shared<game::meta::PlayerResourcesWallet>(user), records);
        // Given separately from the wallet and records, since it can vanish while the shop stays.
        shop->SetGlobalContext(context);
        return *shop;
    }
    // A missing entry counts as 0.
    int Keys() {
        int v = 0;
        user->Resources().TryGetValue("Keys", v);
        return v;
    }

    std::shared_ptr<game::data::User> user = std::make_shared<game::data::User>();
    std::shared_ptr<game::data::ShopDataStorage> records = std::make_shared<game::data::ShopDataStorage>();
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    // Resetting this pointer takes the context away from the shop as well, which one test relies
    // on to stand for a scene that has gone.
    std::shared_ptr<Recorder> context;
    engine::Ref<game::meta::Shop> shop;
};

TEST_F(ShopTest, APurchasePaysRecordsAnnouncesAndGrantsInThatOrder) {
    // The bundle has a main reward of 5 and two extras of 6 and 7; the distinct counts make the
    // order of the grants readable.
    auto bundle = std::make_shared<game::meta::MultiRewarShopItemAsset>(
        "bundle", ShopItemType::Bundl, game::meta::Showable(), Gold(5), GamePrice("Keys", 30),
        std::vector<std::shared_ptr<game::meta::RewardAsset>>{Gold(6), Gold(7)});
    auto& s = Open({bundle});
    EXPECT_EQ(game::meta::Shop::Instance(), &s);
    std::vector<std::string> order;
    bundle->Purchased.Add([&](game::meta::IShopItem&) { order.push_back("rule"); });
    // Records how much was granted at the moment of the announcement. Zero proves that the shop
    // announces first and grants afterwards.
    s.ItemPurchased.Add([&](game::meta::IShopItem&) {
        order.push_back("announced with " + std::to_string(context->granted.size()) + " granted");
    });
    // Moved after opening, so that the first start at noon and the purchase an hour later are told
    // apart in the record.
    clock->now = FakeClock::kNoon + FakeClock::kHour;
    EXPECT_TRUE(s.BuyItem(*bundle));
    EXPECT_EQ(order, (std::vector<std::string>{"rule", "announced with 0 granted"}));
    // The main reward comes first and the extras follow in their given order, for a single payment
    // of 30 out of 100 keys.
    EXPECT_EQ(context->granted, (std::vector<std::string>{"Gold: 5", "Gold: 6", "Gold: 7"}));
    EXPECT_EQ(Keys(), 70);
    auto record = records->GetItemData("bundle");
    EXPECT_EQ(record->PurchaseCount(), 1);
    EXPECT_EQ(record->LastPurchase(), FakeClock::kNoon + FakeClock::kHour);
    EXPECT_EQ(record->FirstInit(), FakeClock::kNoon);
}

TEST_F(ShopTest, NothingIsPaidWithoutEnoughCurrencyOrSomeoneToGrantTo) {
    // One more than the 100 keys the user holds, the smallest price that must be refused.
    auto item = Item("pricey", nullptr, 101);
    auto cheap = Item("cheap", nullptr, 1);
    auto& s = Open({item, cheap});
    EXPECT_FALSE(s.BuyItem(*item));
    EXPECT_EQ(Keys(), 100);
    // The refused purchase leaves the saved count alone as well as the balance.
    EXPECT_EQ(records->GetItemData("pricey")->PurchaseCount(), 0);
    context.reset();  // the scene went
    // This item costs 1 and is affordable, so the missing context is the sole reason to refuse.
    // The check has to precede the payment, or the key would be lost with nothing granted.
    EXPECT_FALSE(s.BuyItem(*cheap));
    EXPECT_EQ(Keys(), 100);
    EXPECT_TRUE(
        Log().Contains(engine::LogType::Error, "Shop: no scene takes rewards now; 'cheap' was not sold"));
}

TEST_F(ShopTest, ShowsAreRecordedAndTheFirstInitIsKept) {
    // Stands for a record from an earlier run. Opening the shop at noon must not overwrite it.
    records->GetItemData("offer")->SetFirstInit(FakeClock::kNoon - FakeClock::kHour);
    auto offer = Item("offer", nullptr);
    Open({}, {offer});
    EXPECT_EQ(records->GetItemData("offer")->FirstInit(), FakeClock::kNoon - FakeClock::kHour);
    // The first show sets both times to noon; the second, a minute later, moves only the last one.
    offer->OnShown();
    clock->now += FakeClock::kMinute;
    offer->OnShown();
    EXPECT_EQ(records->GetItemData("offer")->FirstShow(), FakeClock::kNoon);
    EXPECT_EQ(records->GetItemData("offer")->LastShow(), FakeClock::kNoon + FakeClock::kMinute);
}

TEST_F(ShopTest, AvailabilityRulesOverTime) {
    // The availability is looked at after the action, at the same moment, so a "buy" row with
    // false means the purchase succeeded and then closed the item.
    struct Step {
        int64_t at;          // after noon
        const char* action;  // "show", "buy" or "" (just look)
        bool available;
    };
    struct Case {
        const char* name;
        const char* rule;  // JSON; empty for none
        std::vector<Step> steps;
    };
    const int64_t h = FakeClock::kHour, s = FakeClock::kSecond;
    // The limits are exact. A cooldown still blocks at one full hour and ends a second later; an
    // expiry still allows at one full hour and blocks a second later. An item shown at 2h
    // therefore lasts through 3h. The rows that leave out the hours get one hour as the default,
    // and those without a product type are gone once bought.
    const Case cases[] = {
        {"no rule", "", {{0, "buy", true}, {0, "", true}}},
        {"single purchase",
         R"({"$type":"SinglePurchaseValidator"})",
         {{0, "", true}, {0, "buy", false}, {h, "", false}}},
        {"cooldown of an hour",
         R"({"$type":"CooldownValidator","_hours":1})",
         {{0, "", true}, {0, "buy", false}, {h, "", false}, {h + s, "", true}}},
        {"expires an hour after the first show",
         R"({"$type":"ExpirationDateValidator","_hours":1})",
         {{2 * h, "", true}, {2 * h, "show", true}, {3 * h, "", true}, {3 * h + s, "", false}}},
        {"non-consumable: gone once bought",
         R"({"$type":"ExpirationDateValidator"})",
         {{0, "show", true}, {0, "buy", false}}},
        {"consumable: until it expires",
         R"({"$type":"ExpirationDateValidator","_productType":"Consumable"})",
         {{0, "show", true}, {0, "buy", true}, {h + s, "", false}}},
        {"expires an hour after the first start",
         R"({"$type":"ExpirationDateValidator","_fromFirstShow":false})",
         {{h, "", true}, {h + s, "", false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row uses the id "item", so a purchase or show saved by one row would otherwise
        // carry over into the next.
        records = std::make_shared<game::data::ShopDataStorage>();
        // Set back before the shop opens, because opening stamps the first start that the last row
        // counts from.
        clock->now = FakeClock::kNoon;
        auto rule = *c.rule ? Rule<game::meta::AvailabilityValidator>(c.rule) : nullptr;
        if (*c.rule) {
            ASSERT_NE(rule, nullptr);
        }
        auto item = Item("item", rule);
        auto& shop = Open({item});
        // The steps of a row share one shop and build on each other. Their times count from noon,
        // not from the step before.
        for (const Step& step : c.steps) {
            SCOPED_TRACE(step.at / s);
            clock->now = FakeClock::kNoon + step.at;
            if (std::string(step.action) == "show") item->OnShown();
            if (std::string(step.action) == "buy") {
                // The user is not renewed between rows, so the five purchases here take 50 of the
                // 100 keys. Further rows that buy have to fit in what is left.
                EXPECT_TRUE(shop.BuyItem(*item));
            }
            EXPECT_EQ(item->IsAvailable(), step.available);
        }
        // The old shop goes, with a frame for the engine to finish it, before the next row opens
        // another one.
        engine::Object::Destroy(&shop.GetGameObject());
        Frames(1);
    }
}

TEST_F(ShopTest, EachItemHasItsOwnCopyOfARuleAndASavedPurchaseCounts) {
    records->GetItemData("bought")->SetPurchaseCount(1);
    // One rule object is given to both items on purpose: if they shared its state, the saved
    // purchase of the first would close the second.
    auto once = Rule<game::meta::AvailabilityValidator>(R"({"$type":"SinglePurchaseValidator"})");
    auto bought = Item("bought", once), fresh = Item("fresh", once);
    auto& s = Open({bought, fresh});
    EXPECT_FALSE(bought->IsAvailable());  // bought in an earlier run
    EXPECT_TRUE(fresh->IsAvailable());
    EXPECT_FALSE(s.BuyItem(*bought));
    int changed = 0;
    std::shared_ptr<game::meta::IAvailabilityValidator> rule;
    // Yields the rule that belongs to this item, so the handler added next hears about this item
    // alone.
    ASSERT_TRUE(fresh->TryGetAvailabilityIndicator(rule));
    rule->AvailabilityChanged.Add([&](game::meta::IShopItem&) { ++changed; });
    EXPECT_TRUE(s.BuyItem(*fresh));
    EXPECT_FALSE(fresh->IsAvailable());
    EXPECT_EQ(changed, 1);
    // Only the successful purchase was paid: 100 - 10 = 90.
    EXPECT_EQ(Keys(), 90);
    EXPECT_FALSE(Item("plain", nullptr)->TryGetAvailabilityIndicator(rule));
}

TEST_F(ShopTest, ACooldownTimerEndsWhenTheItemIsBackAndAnAlternativeStandsIn) {
    // 0.001 hours is 3.6 seconds, short enough to run out within the frames below.
    auto cooldown =
        Rule<game::meta::AvailabilityValidator>(R"({"$type":"CooldownValidator","_hours":0.001})");
    // The alternative carries the same id as the item it stands in for, and a different price to
    // tell them apart.
    auto item = Item("item", cooldown), alt = Item("item", nullptr, 5);
    auto& s = Open({item}, {}, {alt});
    std::shared_ptr<game::meta::IShopItem> other;
    // No substitute is offered while the item itself is available; the purchase starts the
    // cooldown and changes the answer.
    EXPECT_FALSE(s.Catalogue()->TryGetSubstitute(*item, other));
    ASSERT_TRUE(s.BuyItem(*item));
    ASSERT_TRUE(s.Catalogue()->TryGetSubstitute(*item, other));
    EXPECT_EQ(other.get(), alt.get());

    std::shared_ptr<game::meta::IAvailabilityValidator> rule;
    ASSERT_TRUE(item->TryGetAvailabilityIndicator(rule));
    auto* typed = dynamic_cast<game::meta::CooldownValidator*>(rule.get());
    ASSERT_NE(typed, nullptr);
    // The clock has not moved since the purchase, so the whole cooldown remains. The tolerance
    // allows for the conversion of the fraction.
    EXPECT_NEAR(game::foundation::TotalSeconds(typed->RemainingTime()), 3.6, 1e-3);
    int back = 0;
    // Added after the purchase, so the change it caused is not counted, only the return of the
    // item.
    rule->AvailabilityChanged.Add([&](game::meta::IShopItem&) { ++back; });
    auto timer = typed->CreateTimer();
    // Runs 360 frames. The change must be raised once in that time, not again on each frame after
    // the cooldown has ended.
    Frames(60 * 6);
    EXPECT_EQ(back, 1);
}

TEST_F(ShopTest, ThePurchaseSoundPlaysOnEveryPurchase) {
    auto item = Item("item", nullptr);
    auto& s = Open({item});
    // Created after the shop and not handed to it, yet it must hear its purchases.
    auto* sounds = engine::GameObject::Create("ShopSounds")->AddComponent<game::meta::ShopSoundsHandler>();
    s.BuyItem(*item);
    // The item has no rule, so it can be bought again at once; the two purchases cost 20 of the
    // 100 keys.
    s.BuyItem(*item);
    EXPECT_EQ(sounds->Played(), 2);
}

TEST(ShopSavedDataTest, KeepsOneRecordPerIdAndSavesThem) {
    game::meta::ShopSavedData data;
    auto first = data.GetItemData("a");
    first->SetPurchaseCount(2);
    // The same object comes back, so a change made through one holder is seen by the others.
    EXPECT_EQ(data.GetItemData("a"), first);
    // Merely asking for an unknown id creates its record, which is why "b" appears in the saved
    // text with zeros.
    data.GetItemData("b");
    // Compares the complete text, which fixes the field names, their order and the pairing of keys
    // and values by position. Renaming a field would make this fail, as it would change the saved
    // format.
    EXPECT_EQ(
        engine::serial::ToJson(data),
        R"({"_data":{"_keys":["a","b"],"_values":[{"_id":"a","_firstInit":0,"_firstShow":0,"_lastShow":0,)"
        R"("_lastPurchase":0,"_purchaseCount":2},{"_id":"b","_firstInit":0,"_firstShow":0,"_lastShow":0,)"
        R"("_lastPurchase":0,"_purchaseCount":0}]}})");
}

}  // namespace
