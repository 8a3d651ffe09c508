// Reactive properties: current value on subscribe, distinct changes, forced notification, completion.
#include "engine/rx/reactive_property.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine::rx;

namespace {

// Pins down when a reactive property calls its subscribers: at once with the current value, then
// on a changed or forced value, and with completion after Dispose. The callbacks run inside
// Subscribe, SetValue or Dispose, so plain local variables can be checked straight afterwards.
TEST(ReactivePropertyTest, GivesTheCurrentValueThenOnlyRealChanges) {
    ReactiveProperty<int> property(3);
    std::vector<int> got;
    property.Subscribe([&](int v) { got.push_back(v); });
    property.SetValue(3);
    property.SetValue(4);
    property.SetValue(4);
    property.SetValueAndForceNotify(4);
    // The 3 comes from subscribing, the first 4 from the change, the second from the forced call.
    EXPECT_EQ(got, (std::vector<int>{3, 4, 4}));
    EXPECT_EQ(property.Value(), 4);
}

TEST(ReactivePropertyTest, DisposeCompletesSubscribersAndLaterOnesAtOnce) {
    ReactiveProperty<float> property(1.5f);
    std::vector<float> got;
    int completed = 0;
    property.Subscribe([&](float v) { got.push_back(v); }, [&] { ++completed; });
    property.Dispose();
    property.Dispose();
    property.SetValue(2.0f);  // still readable and settable, published to nobody
    property.Subscribe([&](float v) { got.push_back(v); }, [&] { ++completed; });
    EXPECT_EQ(got, (std::vector<float>{1.5f}));
    // One from the early subscriber, despite two Dispose calls, and one from the late subscriber.
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(property.Value(), 2.0f);
    EXPECT_TRUE(property.IsDisposed());
}

TEST(ReactivePropertyTest, AChangeMadeByTheFirstCallbackReachesThatSubscriber) {
    ReactiveProperty<int> property(0);
    std::vector<int> got;
    property.Subscribe([&](int v) {
        got.push_back(v);
        // Runs while Subscribe is still delivering 0; the test for 0 stops the recursion when 1
        // arrives.
        if (v == 0) property.SetValue(1);
    });
    EXPECT_EQ(got, (std::vector<int>{0, 1}));
}

TEST(ReactivePropertyTest, ReadOnlyViewAndFirstTakeOnlyTheCurrentValue) {
    ReactiveProperty<bool> property(false);
    const IReadOnlyReactiveProperty<bool>& view = property;
    int calls = 0;
    auto handle = view.First().Subscribe([&](bool) { ++calls; });
    property.SetValue(true);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(handle->IsDisposed());
    EXPECT_FALSE(property.HasObservers());
    EXPECT_TRUE(view.Value());
}

}  // namespace
