// Granting rewards through a recording context: resource rewards and their multiplier, lists, wrapped and
// packed rewards and their Gained events; display records and text arguments.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "game/meta/combined_gain_result.h"
#include "game/meta/info_arg_parsing.h"
#include "game/meta/multi_showable_gain_result.h"
#include "game/meta/resource_reward.h"
#include "game/meta/resources_list_reward.h"
#include "game/meta/resources_storage.h"
#include "game/meta/reward_base.h"
#include "game/meta/serialized_reward_asset.h"
#include "game/meta/showable_gain_result.h"
#include "game/meta/simple_reward_pack.h"
#include "game/meta/single_reward_container.h"
#include "game/meta/text_gain_result.h"
#include "game/meta/viewable_reward_asset.h"
#include "game/meta/viewable_reward_container.h"
#include "support/engine_fixture.h"

using namespace game::meta;
using game::foundation::ValueChange;

namespace {

// The fixed names double as ids for grants and storage lookups, so coins and keys stay separate
// balances in the tests below.
const ResourceTemplate kCoins("Coins");
const ResourceTemplate kKeys("Keys");

// A context that grants resource rewards into a storage and records every call, with the pack it saw.
class RecordingContext final : public engine::Component, public IRewardsContext {
public:
    // One entry per call to either overload. The reward is held as a plain address, so an entry
    // must not be followed once its reward is gone.
    struct Call {
        IReward* reward;
        int count;  // -1: the one-argument form
        // Copied while the grant is running, because a reward may change its pack only for that
        // time: a pack of 5 gained three times shows 15 here and 5 again afterwards. Rewards
        // without a single pack record 0.
        int packCount;
    };
    // Balances add up across the grants of one test. Clearing the calls does not reset them, so a
    // test that checks a balance has to count its earlier gains too.
    ResourcesStorage storage;
    std::vector<Call> calls;

    // Passing -1 keeps this overload apart from an explicit count of 0 or 1, which the tests need
    // to tell how a reward delegated.
    RewardGainResultPtr ProcessReward(IReward& reward) override { return Grant(reward, -1); }
    RewardGainResultPtr ProcessReward(IReward& reward, int count) override { return Grant(reward, count); }

private:
    // Notes the call before touching the storage, then answers with a text that shows which branch
    // ran. The result refers back to this context without owning it.
    RewardGainResultPtr Grant(IReward& reward, int count) {
        // The marker -1 and the counts 0 and 1 each mean a single grant; a count of 3 means three.
        int times = count < 2 ? 1 : count;
        if (auto* r = dynamic_cast<ResourceReward*>(&reward)) {
            // The count seen by the context is stored beside the pack's own count, so a test can
            // tell a multiplied pack from a repeated grant.
            calls.push_back({&reward, count, r->Pack().Count()});
            for (int i = 0; i < times; ++i)
                storage.Change(r->Pack().Resource(),
                               ValueChange(r->Pack().Resource().ID(), r->Pack().Count()));
            // The text is the pack's count alone, not the total of the repeats. A pack of 5
            // granted with count 3 would still say "5", so a test reading "15" proves that the
            // reward multiplied the pack itself.
            return std::make_shared<TextGainResult>(std::to_string(r->Pack().Count()),
                                                    engine::Ref<IRewardsContext>(this));
        }
        // A list has several packs, so there is no single pack count to record and the text is a
        // fixed word.
        if (auto* l = dynamic_cast<ResourcesListReward*>(&reward)) {
            calls.push_back({&reward, count, 0});
            // The repetition happens here and not in the reward: 10 coins and 1 key with a count
            // of 2 become 20 and 2.
            for (int i = 0; i < times; ++i)
                for (auto& p : l->Packs())
                    storage.Change(p.Resource(), ValueChange(p.Resource().ID(), p.Count()));
            return std::make_shared<TextGainResult>("list", engine::Ref<IRewardsContext>(this));
        }
        // Any other reward type is recorded and answered but changes no balance. The locally
        // defined reward in the step order test ends up here.
        calls.push_back({&reward, count, 0});
        return std::make_shared<TextGainResult>("other", engine::Ref<IRewardsContext>(this));
    }
};

// A context whose calls the test states.
class MockContext : public engine::Component, public IRewardsContext {
public:
    // Both overloads share one name, so an expectation picks its method by the number of
    // arguments.
    MOCK_METHOD(RewardGainResultPtr, ProcessReward, (IReward&), (override));
    MOCK_METHOD(RewardGainResultPtr, ProcessReward, (IReward&, int), (override));
};

// Gives each test a fresh recording context living on a game object, plus a list of the senders
// heard through Listen.
class RewardsTest : public testsupport::EngineTest {
protected:
    RewardsTest() { context = engine::GameObject::Create("controller")->AddComponent<RecordingContext>(); }

    // Records the senders of a reward's Gained.
    void Listen(IReward& reward) {
        // The handler captures the fixture, which is sound because the rewards are locals of the
        // test bodies and die before it. Beyond noting the sender, it requires a result with every
        // event.
        reward.Gained.Add([this](IReward& r, const RewardGainResultPtr& res) {
            gained.push_back(&r);
            EXPECT_TRUE(res);
        });
    }
    // Gives an empty text both for a null result and for a result of another type, so a comparison
    // fails plainly instead of crashing.
    static std::string Text(const RewardGainResultPtr& r) {
        auto* t = dynamic_cast<TextGainResult*>(r.get());
        return t ? t->Message() : "";
    }

    // Owned by its game object, not by the fixture. Once a test destroys that object the pointer
    // must not be used again.
    RecordingContext* context;
    // Held for comparing identity and order only; one entry per event, so a reward heard twice
    // appears twice.
    std::vector<IReward*> gained;
};

TEST_F(RewardsTest, ResourceRewardMultipliesForTheGrantOnly) {
    ResourceReward reward(ResourcePack(kCoins, 5), Showable());
    Listen(reward);
    // The reward turns 5 into 15 for the length of this call and asks the context for one grant,
    // instead of passing on the 3.
    auto result = reward.Gain(*context, 3);
    EXPECT_EQ(Text(result), "15");
    ASSERT_EQ(context->calls.size(), 1u);
    EXPECT_EQ(context->calls[0].count, -1);  // one grant of the multiplied pack
    EXPECT_EQ(context->calls[0].packCount, 15);
    // The configured amount is back, so a second gain would start from 5 and not from 15.
    EXPECT_EQ(reward.Amount(), 5);
    EXPECT_EQ(context->storage.GetValue(kCoins), 15);
    ASSERT_EQ(gained.size(), 1u);
    EXPECT_EQ(gained[0], &reward);
    // The context derives from two bases, so the cast selects the interface part that the result
    // refers to.
    EXPECT_EQ(result->Context().Get(), static_cast<IRewardsContext*>(context));

    // Counts 0 and 1 pass straight to the context.
    for (int count : {0, 1}) {
        // Emptied on each round so that index 0 is the call just made.
        context->calls.clear();
        reward.Gain(*context, count);
        ASSERT_EQ(context->calls.size(), 1u);
        // An explicit count arrives here, not -1, which shows that no multiplying took place and a
        // count of 0 still grants once.
        EXPECT_EQ(context->calls[0].count, count);
        EXPECT_EQ(context->calls[0].packCount, 5);
    }
}

// Uses the float overload, which also scales the pack for one grant but has to turn a fraction
// into a whole count.
TEST_F(RewardsTest, MultipliedCountsRoundHalfToEven) {
    struct Case {
        int count;
        float multiplier;
        int granted;
    };
    // Ties go to the even neighbour: 3 x 2.5 = 7.5 gives 8, 3 x 1.5 = 4.5 gives 4, and 1 x 0.5
    // gives 0. The last row, 2^30 x 4 = 2^32, does not fit an int and stops at the largest one.
    const Case cases[] = {
        {3, 2.5f, 8}, {5, 1.5f, 8}, {3, 1.5f, 4}, {1, 0.5f, 0},
        {3, 0.5f, 2}, {4, 0.0f, 0}, {7, 1.0f, 7}, {1 << 30, 4.0f, std::numeric_limits<int>::max()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " x " << c.multiplier);
        // Built anew for each row, so a pack left changed by one row could not spoil the next.
        ResourceReward reward(ResourcePack(kCoins, c.count), Showable());
        context->calls.clear();
        reward.Gain(*context, c.multiplier);
        // Holds for the rows that grant 0 as well: the context is still asked once, with an empty
        // pack.
        ASSERT_EQ(context->calls.size(), 1u);
        EXPECT_EQ(context->calls[0].packCount, c.granted);
        EXPECT_EQ(reward.Amount(), c.count);
    }
}

TEST_F(RewardsTest, BadMultipliersGrantNothingAndAFailedGrantRestoresThePack) {
    ResourceReward reward(ResourcePack(kCoins, 5), Showable());
    // NaN is tried beside -1 because it compares false with everything, so a plain check for less
    // than zero would let it through. A multiplier of 0 is accepted.
    for (float m : {-1.0f, std::numeric_limits<float>::quiet_NaN()})
        EXPECT_THROW(reward.Gain(*context, m), std::invalid_argument);
    // The check comes before the context is reached, so a rejected multiplier has no partial
    // effect.
    EXPECT_TRUE(context->calls.empty());

    // A context that refuses the grant it is asked for once, with the multiplied pack: the configured count
    // is back afterwards.
    auto* refusing = engine::GameObject::Create("refusing")->AddComponent<testing::StrictMock<MockContext>>();
    // Matches by address, so the context must receive this very reward and not a multiplied copy.
    // The strict mock also fails the test on any other call, such as the overload with a count.
    EXPECT_CALL(*refusing, ProcessReward(testing::Ref(reward)))
        .WillOnce([&](IReward&) -> RewardGainResultPtr {
            // During the grant the context sees 5 x 3 = 15 in the reward itself.
            EXPECT_EQ(reward.Amount(), 15);
            throw std::runtime_error("refused");
        });
    EXPECT_THROW(reward.Gain(*refusing, 3), std::runtime_error);
    // The throw left Gain early, so the restoring has to happen on the failure path too.
    EXPECT_EQ(reward.Amount(), 5);
}

TEST_F(RewardsTest, ListRewardLeavesTheCountToTheContext) {
    ResourcesListReward reward({ResourcePack(kCoins, 10), ResourcePack(kKeys, 1)}, Showable());
    Listen(reward);
    EXPECT_EQ(Text(reward.Gain(*context, 2)), "list");
    ASSERT_EQ(context->calls.size(), 1u);
    // Unlike a single resource reward, the list hands over 2 unchanged, and the context does the
    // repeating.
    EXPECT_EQ(context->calls[0].count, 2);
    EXPECT_EQ(context->storage.GetValue(kCoins), 20);
    EXPECT_EQ(context->storage.GetValue(kKeys), 2);
    EXPECT_EQ(gained.size(), 1u);
    // With packs of 10 and 1 the text is the first count. An empty list gives an empty text
    // instead of reading a first pack that is not there.
    EXPECT_EQ(reward.GetInfo({}), "10");
    EXPECT_EQ(ResourcesListReward().GetInfo({}), "");
}

TEST_F(RewardsTest, WrappersAndPacksPassGainedOn) {
    // Held by shared pointers because the wrappers and the pack below reuse the same two rewards,
    // whose listener counts are checked in between.
    auto coins = ResourceReward::Create(ResourcePack(kCoins, 2), Showable(nullptr, "two coins"));
    auto keys = ResourceReward::Create(ResourcePack(kKeys, 1), Showable());

    // A serialized asset re-raises the inner Gained during its own grant only.
    SerializedRewardAsset wrapped(Showable(nullptr, "wrapped"), coins);
    Listen(wrapped);
    wrapped.Gain(*context, 1);
    ASSERT_EQ(gained.size(), 1u);
    EXPECT_EQ(gained[0], coins.get());  // the sender is the reward that was granted
    coins->Gain(*context, 1);
    // Still 1: the direct gain on the inner reward no longer reaches the wrapper's listeners.
    EXPECT_EQ(gained.size(), 1u);
    EXPECT_EQ(coins->Gained.Count(), 0u);
    EXPECT_EQ(wrapped.GetInfo({}), "wrapped");

    // A viewable asset passes every inner Gained on while it lives, and leaves nothing behind when it goes.
    gained.clear();
    {
        ViewableRewardAsset view(Showable(nullptr, "view"), keys);
        Listen(view);
        // One event comes from the inner reward granted directly and one from a grant through the
        // view. Two in total, not three, means the view does not add an event of its own.
        keys->Gain(*context, 1);
        view.Gain(*context, 1);
        EXPECT_EQ(gained.size(), 2u);
    }
    // A handler left on the longer-lived inner reward would refer to the destroyed view.
    EXPECT_EQ(keys->Gained.Count(), 0u);

    // A pack grants each reward with the same count, in order, and combines their results.
    gained.clear();
    context->calls.clear();
    SimpleRewardPack pack({coins, keys});
    Listen(pack);
    auto result = std::dynamic_pointer_cast<CombinedGainResult>(pack.Gain(*context, 3));
    ASSERT_TRUE(result);
    ASSERT_EQ(result->Content().size(), 2u);
    // The packs hold 2 and 1, so a count of 3 gives 6 and 3, each reward multiplying its own pack.
    EXPECT_EQ(Text(result->Content()[0]), "6");
    EXPECT_EQ(Text(result->Content()[1]), "3");
    // The pack's listeners hear the rewards inside, in their order, and not the pack as sender.
    EXPECT_EQ((std::vector<IReward*>{coins.get(), keys.get()}), gained);
    EXPECT_EQ(pack.Unpack().size(), 2u);

    // A pack without rewards still returns a combined result, so callers need no null check for
    // this case.
    auto empty = std::dynamic_pointer_cast<CombinedGainResult>(SimpleRewardPack().Gain(*context, 1));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->Content().empty());

    // A missing inner reward is refused at construction, even when it stands behind a valid one in
    // a pack.
    EXPECT_THROW(SerializedRewardAsset(Showable(), nullptr), std::invalid_argument);
    EXPECT_THROW(ViewableRewardAsset(Showable(), nullptr), std::invalid_argument);
    EXPECT_THROW(SimpleRewardPack({coins, nullptr}), std::invalid_argument);
}

TEST_F(RewardsTest, RewardBaseRunsItsStepsThenRaisesGained) {
    // Overrides both hooks around the grant to show their order, and that the second one may
    // replace the result.
    struct Doubling final : RewardBase {
        std::vector<std::string> steps;
        void PreProcessReward(IRewardsContext&, int count) override {
            steps.push_back("pre " + std::to_string(count));
        }
        // Returns a new result holding the context's answer twice, so a size of 2 shows that Gain
        // hands out what this hook returned.
        RewardGainResultPtr PostProcessResult(IRewardsContext& c, RewardGainResultPtr r, int) override {
            steps.push_back("post");
            return std::make_shared<CombinedGainResult>(std::vector{r, r}, engine::Ref<IRewardsContext>(&c));
        }
    } reward;
    Listen(reward);
    auto result = std::dynamic_pointer_cast<CombinedGainResult>(reward.Gain(*context, 4));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Content().size(), 2u);
    // The first hook is told the full count of 4, although the context is then asked without one.
    EXPECT_EQ(reward.steps, (std::vector<std::string>{"pre 4", "post"}));
    ASSERT_EQ(context->calls.size(), 1u);
    EXPECT_EQ(context->calls[0].count, -1);  // the base grants once
    EXPECT_EQ(gained.size(), 1u);
}

TEST_F(RewardsTest, ResultsOutliveTheirContextSafely) {
    ResourceReward reward(ResourcePack(kCoins, 1), Showable());
    auto result = reward.Gain(*context, 1);
    EXPECT_TRUE(result->Context());
    // The frame run after this lets the engine carry out the destruction. The result stays alive
    // through its own shared pointer, and its reference to the context then tests false instead of
    // dangling.
    engine::Object::Destroy(context->GetGameObject());
    Frames(1);
    EXPECT_FALSE(result->Context());
}

TEST_F(RewardsTest, ContainersChooseTheirReward) {
    auto coins = ResourceReward::Create(ResourcePack(kCoins, 2), Showable());
    auto single = std::make_shared<SingleRewardContainer>(coins);
    EXPECT_EQ(single->GetReward({}), coins);
    ViewableRewardContainer viewable(Showable(nullptr, "box"), single);
    // The outer container passes the request on to the inner one, while its info text comes from
    // its own showable.
    EXPECT_EQ(viewable.GetReward(std::string("any")), coins);
    EXPECT_EQ(viewable.GetInfo({}), "box");
    // Here a missing inner container is allowed and yields no reward, in contrast to the reward
    // assets, which throw.
    EXPECT_EQ(ViewableRewardContainer(Showable(), nullptr).GetReward({}), nullptr);
}

TEST(ShowableTest, IconsAndTexts) {
    auto empty = Showable::Empty();
    // An absent argument, a number and a string must all be accepted without a failed cast.
    for (const std::any& ctx : {std::any(), std::any(3), std::any(std::string("name"))})
        EXPECT_EQ(empty->GetInfo(ctx), "");
    auto icon = empty->GetIcon();
    // The task is finished at once even without an icon, so reading its result does not wait.
    ASSERT_TRUE(icon.IsCompletedSuccessfully());
    EXPECT_EQ(icon.GetResult(), nullptr);

    auto sprite = std::make_shared<engine::render::Sprite>();
    EXPECT_EQ(Showable(sprite, "x").GetIcon().GetResult(), sprite);
    // Built from two functions instead of fixed values, so the text can depend on the argument:
    // "NAME" matches and gives "Coins", while the number 5 gives "?".
    Showable computed([sprite] { return engine::tasks::FromResult(Icon(sprite)); },
                      [](const std::any& c) { return InfoArgParsing::IsString(c, "name") ? "Coins" : "?"; });
    EXPECT_EQ(computed.GetIcon().GetResult(), sprite);
    EXPECT_EQ(computed.GetInfo(std::string("NAME")), "Coins");
    EXPECT_EQ(computed.GetInfo(5), "?");

    ResourceReward reward(ResourcePack(kCoins, 5), Showable(sprite, "ignored"));
    // The reward shows its amount and passes over the text of its showable, but takes the icon
    // from it.
    EXPECT_EQ(reward.GetInfo({}), "5");
    EXPECT_EQ(reward.GetIcon().GetResult(), sprite);

    // Gain results shown through their showables, and harmlessly without any.
    auto shown = std::make_shared<const Showable>(sprite, "shown");
    EXPECT_EQ(ShowableGainResult(shown, nullptr).GetInfo({}), "shown");
    EXPECT_EQ(ShowableGainResult(nullptr, nullptr).GetInfo({}), "");
    // A showable without an icon in the list does not hide the sprite of the other. An empty list
    // gives a null icon and an empty text.
    EXPECT_EQ(MultiShowableGainResult({shown, empty}, nullptr).GetIcon().GetResult(), sprite);
    EXPECT_EQ(MultiShowableGainResult({}, nullptr).GetIcon().GetResult(), nullptr);
    EXPECT_EQ(MultiShowableGainResult({}, nullptr).GetInfo({}), "");
}

TEST(InfoArgParsingTest, MatchesTextIgnoringCaseOnly) {
    // Covers the three string forms an argument may hold. The match is on the whole text, so
    // "titles" fails, and a number is not converted, so 5 does not match "5". A null character
    // pointer and an empty argument match nothing, not even an empty text.
    const std::tuple<std::any, const char*, bool> cases[] = {
        {std::string("Title"), "title", true},
        {std::string("TITLE"), "title", true},
        {std::string_view("amount"), "Amount", true},
        {static_cast<const char*>("price"), "PRICE", true},
        {std::string("titles"), "title", false},
        {5, "5", false},
        {std::any(), "", false},
        {static_cast<const char*>(nullptr), "", false},
    };
    for (const auto& [arg, value, expected] : cases)
        EXPECT_EQ(InfoArgParsing::IsString(arg, value), expected) << value;
    // With a list, one matching entry is enough, and its position does not matter.
    EXPECT_TRUE(InfoArgParsing::IsString(std::string("Name"), {"id", "name"}));
    EXPECT_FALSE(InfoArgParsing::IsString(std::string("Name"), {"id", "title"}));
}

}  // namespace
