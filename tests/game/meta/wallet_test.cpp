// Prices, transactions and the player's wallet over the saved user record.
#include <gtest/gtest.h>

#include <climits>
#include <limits>

#include "engine/serial/json.h"
#include "game/meta/game_price.h"
#include "game/meta/player_resources_wallet.h"
#include "game/meta/price_asset.h"
#include "game/meta/price_utils.h"
#include "support/engine_fixture.h"

using namespace game::meta;
using game::data::User;
using Reason = TransactionFailReason;

namespace {

// A user record holding the given counts, clean as after a load.
std::shared_ptr<User> UserWith(std::initializer_list<std::pair<const char*, int>> counts) {
    auto user = std::make_shared<User>();
    for (auto [id, count] : counts) user->Resources().SetValue(id, count);
    // Cleared after filling, so that a set flag later can come only from the transaction under
    // test.
    user->SetIsDirty(false);
    return user;
}

// Returns -1 for a missing entry, which keeps it apart from a saved balance of 0.
int Saved(User& user, const std::string& id) {
    int v = -1;
    return user.Resources().TryGetValue(id, v) ? v : -1;
}

TEST(PlayerResourcesWalletTest, TransactionsTable) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        int start;  // -1: no entry
        float value;
        bool success;
        Reason reason;
        int expected;  // -1: still no entry
    };
    // The value is cut toward zero before it is applied: 10 - 2.5 becomes 10 - 2 = 8, and 2 - 2.5
    // becomes 0 and succeeds, while 1 - 2 is refused. A missing entry fails even for a gain or for
    // zero. Too large a sum stops at INT_MAX. 16777217 has no exact float form, so the sum must be
    // done in whole numbers to give 16777216.
    const Case cases[] = {
        {100, -100.0f, true, Reason::None, 0},
        {99, -100.0f, false, Reason::NoEnoughCurrency, 99},
        {10, 0.0f, true, Reason::None, 10},
        {-1, 0.0f, false, Reason::NoEnoughCurrency, -1},
        {-1, 5.0f, false, Reason::NoEnoughCurrency, -1},
        {-1, -5.0f, false, Reason::NoEnoughCurrency, -1},
        {10, 5.0f, true, Reason::None, 15},
        {10, 5.9f, true, Reason::None, 15},
        {10, -2.5f, true, Reason::None, 8},  // truncated, never rounded against the player
        {2, -2.5f, true, Reason::None, 0},
        {1, -2.5f, false, Reason::NoEnoughCurrency, 1},
        {3, -0.5f, true, Reason::None, 3},
        {INT_MAX - 1, 10.0f, true, Reason::None, INT_MAX},
        {16777217, -1.0f, true, Reason::None, 16777216},  // past float precision, still exact
        {10, kNaN, false, Reason::TransactionCanceled, 10},
        {10, -std::numeric_limits<float>::infinity(), false, Reason::TransactionCanceled, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " + " << c.value);
        // For a start of -1 the user holds another currency, so the map is filled but lacks the
        // one asked for.
        auto user = c.start < 0 ? UserWith({{"Keys", 1}}) : UserWith({{"Gold", c.start}});
        // Held by a shared pointer so that the result can name the wallet as its target.
        auto wallet = std::make_shared<PlayerResourcesWallet>(user);
        auto result = wallet->ProvideTransaction(Transaction("Gold", c.value));
        EXPECT_EQ(result.Success, c.success);
        EXPECT_EQ(result.FailReason, c.reason);
        EXPECT_EQ(result.Transaction.CurrencyID, "Gold");
        EXPECT_EQ(result.Target.lock().get(), wallet.get());
        EXPECT_EQ(Saved(*user, "Gold"), c.expected);
        // A success marks the record as changed even when the balance stays the same, as with 10 +
        // 0; a failure leaves it unmarked.
        EXPECT_EQ(user->IsDirty(), c.success);  // every change goes into the saved map
    }
}

TEST(PlayerResourcesWalletTest, WorksOnTheSavedMapItself) {
    auto user = UserWith({{"Gold", 40}, {"Keys", 2}, {"Shild", 1}});
    PlayerResourcesWallet wallet(user);  // not held by a shared pointer: no target, no failure
    auto result = wallet.ProvideTransaction(Transaction("Keys", -1));
    EXPECT_TRUE(result.Success);
    EXPECT_TRUE(result.Target.expired());
    EXPECT_TRUE(user->IsDirty());
    // Just the count for keys went from 2 to 1; the other entries and their order are untouched.
    EXPECT_NE(engine::serial::ToJson(*user).find(
                  R"("_resources":{"_keys":["Gold","Keys","Shild"],"_values":[40,1,1]})"),
              std::string::npos)
        << engine::serial::ToJson(*user);
    // The content is reported as floats, although the saved counts are whole numbers.
    EXPECT_EQ(wallet.Content(),
              (std::map<std::string, float>{{"Gold", 40.0f}, {"Keys", 1.0f}, {"Shild", 1.0f}}));
    // Ids are matched exactly, as they are saved.
    EXPECT_FALSE(wallet.ProvideTransaction(Transaction("gold", -1)).Success);
    EXPECT_THROW(PlayerResourcesWallet(nullptr), std::invalid_argument);
}

TEST(GamePriceTest, PaysFromTheWalletAndReportsTheOutcome) {
    // Enough for one payment of 100 but not for two, so the same price gives first a success and
    // then a failure.
    auto user = UserWith({{"Gold", 150}});
    PlayerResourcesWallet wallet(user);
    GamePrice price("Gold", 100);
    std::vector<PurchasingResult> heard;
    auto listen = [&](const PurchasingResult& r) { heard.push_back(r); };
    price.Pay(wallet, listen);
    price.Pay(wallet, listen);
    price.Pay(wallet, nullptr);  // no listener: still pays nothing more than it can
    // Two reports for three payments, as the last one had no listener. The balance of 50 shows
    // that neither of the later attempts took anything.
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_TRUE(heard[0].Success);
    EXPECT_EQ(heard[0].Quantity, 1);
    EXPECT_TRUE(heard[0].IsValid());
    EXPECT_EQ(heard[0].Price->CurrencyID(), "Gold");
    EXPECT_EQ(heard[0].Price->Amount(), 100.0f);
    EXPECT_FALSE(heard[1].Success);
    EXPECT_EQ(heard[1].FailReason, Reason::NoEnoughCurrency);
    EXPECT_EQ(Saved(*user, "Gold"), 50);

    EXPECT_EQ(GamePrice().Amount(), 1.0f);
    EXPECT_EQ(GamePrice().CurrencyID(), "");
    // The fraction is added on top of the amount: 100 with 0.5 gives 150, and 3 gives 4.5. Whole
    // results are written without decimals.
    EXPECT_EQ(price.ToStringWithDiscount(0.5f), "150");
    EXPECT_EQ(price.ToStringWithDiscount(0.0f), "100");
    EXPECT_EQ(GamePrice("Gold", 3).ToStringWithDiscount(0.5f), "4.5");

    // The second argument selects the outcome: a reason makes a failure with quantity 0, while a
    // number makes a success of that quantity.
    auto failed = PurchasingResult::Create(nullptr, Reason::ConnectionError);
    EXPECT_FALSE(failed.IsValid());
    EXPECT_EQ(failed.Quantity, 0);
    EXPECT_TRUE(PurchasingResult::Create(std::make_shared<GamePrice>(price), 3).Success);
}

// Needs the engine fixture for its log, which the test reads to tell silent failures from reported
// ones.
class PriceUtilsTest : public testsupport::EngineTest {};

TEST_F(PriceUtilsTest, CombinesOneCurrencyOnly) {
    GamePrice ten("Gold", 10), fifteen("Gold", 15), keys("Keys", 1);
    std::shared_ptr<IPrice> result;
    ASSERT_TRUE(PriceUtils::TryCombine(&ten, &fifteen, result));
    EXPECT_EQ(result->Amount(), 25.0f);
    EXPECT_EQ(result->CurrencyID(), "Gold");
    EXPECT_FALSE(PriceUtils::TryCombine(&ten, &keys, result));
    // The failed attempt clears the 25 left by the one before, so a stale price cannot be taken
    // for a new one.
    EXPECT_EQ(result, nullptr);
    GamePrice lower("gold", 1);
    EXPECT_FALSE(PriceUtils::TryCombine(&ten, &lower, result));  // ids compare exactly here
    // Differing currencies are an ordinary answer and log nothing. A null price, tried next, is
    // reported as an error.
    EXPECT_TRUE(Log().Entries().empty());
    EXPECT_FALSE(PriceUtils::TryCombine(&ten, nullptr, result));
    EXPECT_EQ(Log().Entries().size(), 1u);
    EXPECT_TRUE(Log().Contains(engine::LogType::Error, "This type of prices doesn't mutch or not support!"));

    // The kind decides, not the stored price: the ten gold passed in here are not given out for an
    // ads price, while the same price under the other kind is.
    PriceContainer ads(PriceContainer::PriceType::AdsPrice, ten);
    EXPECT_EQ(ads.Price(), nullptr);
    EXPECT_TRUE(ads.IsADPrice());
    PriceAsset asset(PriceContainer(PriceContainer::PriceType::GamePrice, ten));
    ASSERT_TRUE(asset.Price());
    EXPECT_EQ(asset.Price()->Amount(), 10.0f);
}

}  // namespace
