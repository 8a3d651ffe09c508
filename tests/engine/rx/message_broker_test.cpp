// The message broker: by type, in subscription order, per engine.
#include "engine/rx/message_broker.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/engine_fixture.h"

using namespace engine;
using namespace engine::rx;

namespace {

// Checks that a published value reaches the handlers subscribed to its own type, in the order they
// subscribed, and that a new engine starts without the old handlers. The tests fetch the broker
// through MessageBroker::Default(), so they depend on the engine the fixture currently holds.
struct Scored {
    int points;
};
struct Died {};

class MessageBrokerTest : public testsupport::EngineTest {};

TEST_F(MessageBrokerTest, DeliversByTypeInSubscriptionOrder) {
    std::vector<std::string> log;
    auto& broker = MessageBroker::Default();
    broker.Receive<Scored>().Subscribe([&](const Scored& s) { log.push_back(fmt::format("a{}", s.points)); });
    auto b = broker.Receive<Scored>().Subscribe(
        [&](const Scored& s) { log.push_back(fmt::format("b{}", s.points)); });
    broker.Receive<Died>().Subscribe([&](const Died&) { log.push_back("died"); });

    broker.Publish(Scored{5});
    // Ends b's delivery alone: Scored{6} is logged as a6 with no b6.
    b->Dispose();
    broker.Publish(Died{});
    broker.Publish(Scored{6});
    EXPECT_EQ(log, (std::vector<std::string>{"a5", "b5", "died", "a6"}));
}

TEST_F(MessageBrokerTest, AFreshEngineHasAFreshBroker) {
    int calls = 0;
    MessageBroker::Default().Receive<Scored>().Subscribe([&](const Scored&) { ++calls; });
    // Destroys the old engine first; assigning directly would build the new one while the old
    // still lived.
    engine.reset();
    engine = std::make_unique<Engine>();
    MessageBroker::Default().Publish(Scored{1});
    EXPECT_EQ(calls, 0);
}

}  // namespace
