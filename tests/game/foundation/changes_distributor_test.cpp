// Routing value changes to observers by id, and the component that shows located changes.
#include "game/foundation/changes_distributor.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/rx/subject.h"
#include "game/foundation/changes_resgistry.h"
#include "game/foundation/value_change_observer_base.h"
#include "support/engine_fixture.h"

using namespace engine;
using namespace game::foundation;

namespace {

class ChangesDistributorTest : public testsupport::EngineTest {};

// Writes its own name in front of each change, so one shared log shows both who was told and in
// what order. The log is borrowed and must outlive the observer.
struct Seen final : rx::IObserver<ValueChange> {
    std::vector<std::string>* log;
    std::string name;
    Seen(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
    void OnNext(const ValueChange& v) override { log->push_back(name + ":" + v.ToString()); }
    void OnError(std::exception_ptr) override {}
    void OnCompleted() override {}
};

TEST_F(ChangesDistributorTest, ChangesReachTheObserversOfTheirIdInListOrder) {
    std::vector<std::string> log;
    auto a = std::make_shared<Seen>(&log, "a");
    auto b = std::make_shared<Seen>(&log, "b");
    rx::Subject<ValueChange> coins;
    // Adding a stream subscribes the distributor to it. A stream can be added only once until it
    // is removed or everything is cleared.
    ChangesDistributor::Add(coins);
    EXPECT_THROW(ChangesDistributor::Add(coins), std::invalid_argument);
    ChangesDistributor::Subscribe(a, "coin");
    ChangesDistributor::Subscribe(b, "coin");
    ChangesDistributor::Subscribe(a, "coin");  // listed twice, told twice
    ChangesDistributor::Subscribe(b, "key");
    // Routing goes by the id inside the change and not by the stream it came through, so this one
    // stream can carry both coin and gem.
    coins.OnNext(ValueChange("coin", 5));
    coins.OnNext(ValueChange("gem", 1));  // nobody listens to it
    // Observer b is also listed under key, but that listing plays no part in a coin change.
    EXPECT_EQ(log, (std::vector<std::string>{"a:ID:coin; V:5", "b:ID:coin; V:5", "a:ID:coin; V:5"}));

    log.clear();
    // The coin list goes from a, b, a to b, a, which is why b comes first in the next check.
    ChangesDistributor::Unsubscribe(a, "coin");  // the first listing only
    ChangesDistributor::Unsubscribe(a, "key");   // not listed there: nothing
    // Feeds the distributor directly, without going through a stream.
    ChangesDistributor::OnChange(ValueChange("coin", 2));
    EXPECT_EQ(log, (std::vector<std::string>{"b:ID:coin; V:2", "a:ID:coin; V:2"}));

    log.clear();
    // Removing the stream ends the distributor's subscription to it, so values sent through it
    // afterwards reach nobody.
    ChangesDistributor::Remove(coins);
    coins.OnNext(ValueChange("coin", 1));
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(coins.HasObservers());
    ChangesDistributor::Remove(coins);  // no longer known: nothing
}

TEST_F(ChangesDistributorTest, ClearEndsEverySubscriptionAndForgetsEveryone) {
    std::vector<std::string> log;
    rx::Subject<ValueChange> first, second;
    ChangesDistributor::Add(first);
    ChangesDistributor::Add(second);
    ChangesDistributor::Subscribe(std::make_shared<Seen>(&log, "a"), "coin");
    // Two things have to go: the subscriptions to the streams and the lists of observers.
    ChangesDistributor::Clear();
    EXPECT_FALSE(first.HasObservers());
    EXPECT_FALSE(second.HasObservers());
    // Bypasses the streams, so an empty log here shows that the observer list itself was emptied.
    ChangesDistributor::OnChange(ValueChange("coin", 1));
    EXPECT_TRUE(log.empty());
    // Add throws for a stream it still knows, so getting past this line is the check.
    ChangesDistributor::Add(first);  // known no more, so it may come again
}

// Collects the positions handed to it. The flag passed to the base decides whether looking up a
// change's position also takes it out of the registry.
class PositionLog final : public ValueChangeObserverBase {
public:
    explicit PositionLog(bool extract = true) : ValueChangeObserverBase(extract) {}
    std::vector<Vector3> positions;

protected:
    // Reached only when a position was found for the change. Without one the base logs a warning
    // and this is not called.
    void HandleChange(const ValueChange& /*change*/, Vector3 position) override {
        positions.push_back(position);
    }
};

TEST_F(ChangesDistributorTest, AnObserverComponentTakesOrReadsTheChangesPosition) {
    struct Case {
        const char* name;
        bool extract;
        bool stillRegistered;
    };
    for (const Case& c : {Case{"extracting", true, false}, Case{"reading", false, true}}) {
        SCOPED_TRACE(c.name);
        auto* view = GameObject::Create("counter")->AddComponent<PositionLog>(c.extract);
        ValueChange change("coin", 3);
        // The position has to be registered before the change is sent, because the observer looks
        // it up while handling the change.
        ChangesResgistry::Add(change, {1, 2, 0});
        rx::Subject<ValueChange> stream;
        stream.Subscribe(view->AsObserver());
        stream.OnNext(change);
        EXPECT_EQ(view->positions, (std::vector<Vector3>{{1, 2, 0}}));
        Vector3 p;
        // Both cases deliver the same position and differ only in what is left: extracting removes
        // the entry, reading keeps it for further observers.
        EXPECT_EQ(ChangesResgistry::TryGetChangePosition(change, p), c.stillRegistered);
        // The registry is shared static state, and the reading case leaves its entry behind, so it
        // is emptied before anything else uses it.
        ChangesResgistry::Clear();
    }
}

TEST_F(ChangesDistributorTest, AChangeWithoutPositionIsAWarningAndErrorsAreLogged) {
    auto* view = GameObject::Create("counter")->AddComponent<PositionLog>();
    ChangesDistributor::Subscribe(view->AsObserver(), "coin");
    // No position was registered for this change, so it ends in the warning and not in
    // HandleChange.
    ChangesDistributor::OnChange(ValueChange("coin", 5));
    EXPECT_TRUE(view->positions.empty());
    EXPECT_TRUE(Log().Contains(LogType::Warning, "[VALUES]: Detected value: ID:coin; V:5 without position"));
    ExpectLoggedException("stream broke");
    view->OnError(std::make_exception_ptr(std::runtime_error("stream broke")));
    EXPECT_TRUE(Log().Contains(LogType::Exception, "stream broke"));
    // Unsubscribing needs the same handle that was subscribed, so a new one on each call could not
    // be found in the list.
    EXPECT_EQ(view->AsObserver(), view->AsObserver()) << "one handle, so it can be unsubscribed";

    // A destroyed component is no longer reached through its handle.
    Object::Destroy(view->GetGameObject());
    // Destruction is deferred, so a frame has to pass before the component is really gone.
    Frames(1);
    // The handle was never unsubscribed, so the distributor still calls it. The handle must then
    // do nothing instead of touching the freed component.
    ChangesDistributor::OnChange(ValueChange("coin", 5));
}

}  // namespace
