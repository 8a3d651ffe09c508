// Flying resource particles: a burst reports each arrival as a running count, a replaced burst ends with
// 0, and arrival sounds keep their distance.
#include <gtest/gtest.h>

#include <vector>

#include "game/meta/icons.h"
#include "game/screens/look/flying_particle_look.h"
#include "tests/game/screens/screens_fixture.h"

namespace {

using namespace game::screens;

class FlyingParticlesTest : public screenstest::ScreensTest {
public:
    FlyingParticlesTest() { effect = FlyingParticleLook::Build(Root(), game::meta::Icons::Find("Gold")); }
    // What a subscriber of a burst heard; shared with the subscription, which may end with the engine.
    struct Heard {
        std::vector<int> counts;
        bool ended = false;
    };
    std::shared_ptr<Heard> Follow(engine::rx::Observable<int> stream) {
        auto heard = std::make_shared<Heard>();
        stream.Subscribe([heard](const int& n) { heard->counts.push_back(n); },
                         [heard] { heard->ended = true; });
        return heard;
    }
    game::foundation::FlyingUIParticle* effect;
};

TEST_F(FlyingParticlesTest, ABurstOfFiveCountsEachArrivalAndEnds) {
    auto burst = Follow(effect->Play({225, 300}, {40, 760}, 5));
    EXPECT_TRUE(effect->IsPlaying());
    Seconds(0.25f);
    EXPECT_TRUE(burst->counts.empty());  // still flying on their own
    Seconds(2);
    EXPECT_EQ(burst->counts, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(burst->ended);
    EXPECT_FALSE(effect->IsPlaying());
    // Arrivals closer than 0.1 s sound once.
    EXPECT_GE(Played("CoinArrive"), 1);
    EXPECT_LT(Played("CoinArrive"), 5);
    EXPECT_EQ(Played("Coin"), 1);
}

TEST_F(FlyingParticlesTest, ABurstReplacedBeforeItsFirstArrivalEndsWithZero) {
    auto first = Follow(effect->Play({225, 300}, {40, 760}, 3));
    Frames(3);
    auto second = Follow(effect->Play({225, 300}, {40, 760}, -2));  // |count| particles
    EXPECT_EQ(first->counts, (std::vector<int>{0}));
    EXPECT_TRUE(first->ended);
    Seconds(2.5f);
    EXPECT_EQ(second->counts, (std::vector<int>{1, 2}));
    EXPECT_TRUE(second->ended);

    // Nothing to fly: 0 and the end at once.
    auto none = Follow(effect->Play({0, 0}, {1, 1}, 0));
    EXPECT_EQ(none->counts, (std::vector<int>{0}));
    EXPECT_TRUE(none->ended);

    // Stopped: the emitter and the attractor go off; the stream stays open until the next burst.
    auto stopped = Follow(effect->Play({225, 300}, {40, 760}, 4));
    effect->Stop();
    Seconds(2);
    EXPECT_TRUE(stopped->counts.empty());
    EXPECT_FALSE(stopped->ended);
    auto next = Follow(effect->Play({225, 300}, {40, 760}, 1));
    EXPECT_EQ(stopped->counts, (std::vector<int>{0}));
    EXPECT_TRUE(stopped->ended);
    Seconds(2);
    EXPECT_EQ(next->counts, (std::vector<int>{1}));
}

}  // namespace
