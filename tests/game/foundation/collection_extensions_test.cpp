// Collection extensions: walks, positions and identity, neighbours, random picks and removal.
#include "game/foundation/collection_extensions.h"

#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "game/foundation/enumerable_helper.h"

using namespace game::foundation;
using CE = CollectionExtensions;

namespace {

const std::vector<std::string> abc = {"a", "b", "c"};

TEST(CollectionExtensionsTest, ForeachWalksInOrderAndReturnsTheSequence) {
    std::vector<int> empty;
    int calls = 0;
    // Comparing addresses shows that the sequence itself comes back and not a copy, which is what
    // lets walks be chained.
    EXPECT_EQ(&CE::Foreach(empty, [&](int) { ++calls; }), &empty);
    EXPECT_EQ(calls, 0);
    std::string walked, reversed;
    CE::Foreach(abc, [&](const std::string& s) { walked += s; });
    CE::ReversedForeach(abc, [&](const std::string& s) { reversed += s; });
    EXPECT_EQ(walked, "abc");
    EXPECT_EQ(reversed, "cba");
    // A list has no random access, so the walk must manage with plain iteration.
    std::list<int> l = {1, 2};
    int sum = 0;
    // The inner walk adds 1 + 2 and returns the list, then the outer walk adds the same again: 6.
    CE::Foreach(CE::Foreach(l, [&](int v) { sum += v; }), [&](int v) { sum += v; });
    EXPECT_EQ(sum, 6);
}

TEST(CollectionExtensionsTest, IndexAndIndexOf) {
    EXPECT_EQ(CE::Index(abc, 2), "c");
    // 3 equals the size and is the first index out of range. A negative index is refused as well
    // and does not count from the end.
    EXPECT_THROW(CE::Index(abc, 3), std::out_of_range);
    EXPECT_THROW(CE::Index(abc, -1), std::out_of_range);
    // With duplicates the first position wins, here 1 and not 2.
    EXPECT_EQ(CE::IndexOf(std::vector<int>{3, 5, 5}, 5), 1);
    EXPECT_EQ(CE::IndexOf(abc, std::string("z")), -1);

    // A type without its own equality is found by identity only.
    struct Plain {
        int v;
    };
    std::vector<Plain> plain = {{1}, {2}};
    // Holds the same value as plain[0] but lives at another address, so it is not found.
    Plain equal{1};
    EXPECT_EQ(CE::IndexOf(plain, plain[1]), 1);
    EXPECT_EQ(CE::IndexOf(plain, equal), -1);
    Plain x{0};
    // Pointers are compared as pointers. Both entries match and the first is reported.
    std::vector<Plain*> twice = {&x, &x};
    EXPECT_EQ(CE::IndexOf(twice, &x), 0);
}

// The last element's next is the first, and the first element's previous is the last. An element
// that is not in the sequence gives the first as its next and the last as its previous, with no
// error. Only an empty sequence throws.
TEST(CollectionExtensionsTest, NeighboursWrapAround) {
    EXPECT_EQ(CE::GetNext(abc, std::string("c")), "a");
    EXPECT_EQ(CE::GetNext(abc, std::string("z")), "a");
    EXPECT_EQ(CE::GetPrev(abc, std::string("a")), "c");
    EXPECT_EQ(CE::GetPrev(abc, std::string("z")), "c");
    EXPECT_EQ(CE::GetPrev(abc, std::string("c")), "b");
    EXPECT_THROW(CE::GetNext(std::vector<int>{}, 1), std::out_of_range);
    EXPECT_THROW(CE::GetPrev(std::vector<int>{}, 1), std::out_of_range);
}

TEST(CollectionExtensionsTest, ExceptIndexRemoveAllDequeueAndLastIndex) {
    EXPECT_EQ(CE::ExceptIndex(abc, 1), (std::vector<std::string>{"a", "c"}));
    // An index past the end leaves nothing out and returns the whole sequence, where Index would
    // throw.
    EXPECT_EQ(CE::ExceptIndex(abc, 7), abc);

    std::vector<int> items = {1, 2, 3, 4, 5};
    int tests = 0;
    // The comma expression counts the call before giving the verdict. The result is the number
    // removed: 2 and 4 go, so 2.
    EXPECT_EQ(CE::RemoveAll(items, [&](int v) { return ++tests, v % 2 == 0; }), 2);
    EXPECT_EQ(items, (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(tests, 5);  // each element tested once
    // Remembers the buffer's address, to show that a call that removes nothing leaves the elements
    // where they are.
    const int* data = items.data();
    EXPECT_EQ(CE::RemoveAll(items, [](int) { return false; }), 0);
    EXPECT_EQ(items.data(), data);

    std::vector<std::string> stack = abc;
    // Takes from the back: c is returned and removed, and a and b stay.
    EXPECT_EQ(CE::Dequeue(stack), "c");
    EXPECT_EQ(stack, (std::vector<std::string>{"a", "b"}));
    std::vector<int> none;
    EXPECT_THROW(CE::Dequeue(none), std::out_of_range);
    EXPECT_EQ(CE::GetLastIndex(abc), 2);
    // Last index is size minus one, so an empty sequence gives -1 and does not throw.
    EXPECT_EQ(CE::GetLastIndex(none), -1);
}

struct Weighted final : IWeighableItem {
    explicit Weighted(float w) : w(w) {}
    float Weight() const override { return w; }
    float w;
};

TEST(CollectionExtensionsTest, RandomPicks) {
    // A fixed seed makes the sequence of picks repeatable, so the counts below do not vary between
    // runs.
    engine::Random::InitState(11);
    // The weights add up to 4, so out of 400 picks about 100 should be a and about 300 c. The
    // bound of 50 leaves wide room for chance.
    Weighted a(1), b(0), c(3);
    std::vector<IWeighableItem*> items = {&a, &b, &c};
    int firsts = 0, thirds = 0;
    for (int i = 0; i < 400; ++i) {
        IWeighableItem* pick = CE::GetRandomByWeight(items);
        // An item of weight 0 must never be picked while others have weight.
        ASSERT_NE(pick, &b);
        (pick == &a ? firsts : thirds)++;
    }
    EXPECT_GT(firsts, 50);
    EXPECT_GT(thirds, firsts);
    EXPECT_THROW(CE::GetRandomByWeight(std::vector<IWeighableItem*>{}), std::out_of_range);

    for (int i = 0; i < 50; ++i) EXPECT_NE(CE::IndexOf(abc, CE::GetRandom(abc)), -1);
    std::list<int> l = {4, 5};
    const int v = CE::GetRandom(l);
    EXPECT_TRUE(v == 4 || v == 5);
    EXPECT_THROW(CE::GetRandom(std::vector<int>{}), std::out_of_range);
    // More pieces than elements can be asked for, so elements repeat. A count of zero or less
    // gives an empty result.
    EXPECT_EQ(CE::GetRandomPiece(abc, 10).size(), 10u);
    EXPECT_TRUE(CE::GetRandomPiece(abc, 0).empty());
    EXPECT_TRUE(CE::GetRandomPiece(abc, -2).empty());
}

TEST(EnumerableHelperTest, FixedSequences) {
    EXPECT_EQ(EnumerableHelper::Create({1, 2, 3}), (std::vector<int>{1, 2, 3}));
    auto d2 = EnumerableHelper::Directions2D();
    // Checked with ASSERT because d2[3] would read past the end of a shorter sequence.
    ASSERT_EQ(d2.size(), 4u);
    EXPECT_EQ(d2[0], engine::Vector2::Up());
    EXPECT_EQ(d2[3], engine::Vector2::Left());
    auto d3 = EnumerableHelper::Directions3D();
    EXPECT_EQ(d3[4], engine::Vector3::Forward());
    EXPECT_EQ(d3[5], engine::Vector3::Back());
}

}  // namespace
