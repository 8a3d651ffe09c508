// Trigger and contact messages of the physics step: who gets them, in which order, and around lifetimes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "support/engine_fixture.h"

using namespace engine;
using namespace engine::physics;

namespace {

// Writes "<object> <message> <other object>" for every physics message it gets.
class Listener : public Component {
public:
    // All listeners of a test write into the same vector, which is what lets a test check the
    // order of messages between different objects.
    Listener(std::vector<std::string>& journal) : _journal(&journal) {}
    // Optional hook, run after the message has been noted. A handler that throws or destroys
    // something therefore still leaves its own line in the journal.
    std::function<void(Collider&)> onEnter;
    // A copy, because the handler receives a reference; the contact test reads it after the step
    // is over.
    Collision lastCollision;

    void OnTriggerEnter(Collider& other) override {
        Note("enter", other);
        if (onEnter) onEnter(other);
    }
    void OnTriggerStay(Collider& other) override { Note("stay", other); }
    void OnTriggerExit(Collider& other) override { Note("exit", other); }
    void OnCollisionEnter(const Collision& c) override {
        lastCollision = c;
        Note("contact", *c.collider);
    }
    void OnCollisionExit(const Collision& c) override { Note("contact-exit", *c.collider); }

private:
    void Note(const char* what, Collider& other) {
        _journal->push_back(GetGameObject().Name() + " " + what + " " + other.GetGameObject().Name());
    }
    std::vector<std::string>* _journal;
};

class EventTest : public testsupport::EngineTest {
protected:
    static constexpr float kStep = 0.02f;

    // One frame that holds exactly one physics step.
    void Step(int n = 1) { Frames(n, kStep); }

    // Gives the object a Listener. Tests that need an object which hears nothing create it through
    // GameObject::Create instead.
    GameObject* Object(const std::string& name, Vector3 pos) {
        auto* go = GameObject::Create(name);
        go->GetTransform().SetPosition(pos);
        go->AddComponent<Listener>(journal);
        return go;
    }
    // The side of 0.9 leaves a gap of 0.1 between sensors centred in neighbouring unit cells, so
    // they do not touch by accident.
    GameObject* Sensor(const std::string& name, Vector3 pos) {
        auto* go = Object(name, pos);
        go->AddComponent<BoxCollider>(BoxColliderDef{.size = {0.9f, 0.9f, 0.9f}, .isTrigger = true});
        return go;
    }
    GameObject* Wall(const std::string& name, Vector3 pos) {
        auto* go = Object(name, pos);
        go->AddComponent<BoxCollider>();
        return go;
    }
    // The body is never made dynamic in this file; it moves when a test moves it. The box reaches
    // 0.4 from the centre, a number the positions below rely on.
    GameObject* Hero(Vector3 pos) {
        auto* go = Object("hero", pos);
        go->AddComponent<Rigidbody>();
        go->AddComponent<BoxCollider>(BoxColliderDef{.size = {0.8f, 0.8f, 0.8f}});
        return go;
    }
    // Hands over the lines and leaves the journal empty, so each check sees only what was sent
    // since the previous Take.
    std::vector<std::string> Take() { return std::exchange(journal, {}); }

    std::vector<std::string> journal;
    using Lines = std::vector<std::string>;
};

// The star spans x 1.05 to 1.95. The hero's right edge starts at 0.9, clear of it; at 1.2 the hero
// spans 0.8 to 1.6 and overlaps; at 3.5 it spans 3.1 to 3.9 and is clear again. The step that
// sends enter sends no stay, and neither does the step that sends exit.
TEST_F(EventTest, BodyEntersStaysAndLeavesATrigger) {
    auto* hero = Hero({0.5f, 0.5f});
    Sensor("star", {1.5f, 0.5f});
    auto* body = hero->GetComponent<Rigidbody>();
    Step();
    EXPECT_EQ(Take(), Lines{});
    body->MovePosition({1.2f, 0.5f});
    Step();
    EXPECT_EQ(Take(), (Lines{"hero enter star", "star enter hero"}));
    Step(2);
    EXPECT_EQ(Take(), (Lines{"hero stay star", "star stay hero", "hero stay star", "star stay hero"}));
    body->MovePosition({3.5f, 0.5f});
    Step();
    EXPECT_EQ(Take(), (Lines{"hero exit star", "star exit hero"}));
    Step();
    EXPECT_EQ(Take(), Lines{});
}

// Resting pairs are not looked at every step, yet a stay listener added later hears of its resting pairs,
// through its own collider or through a collider of its body.
TEST_F(EventTest, StaysReachListenersAddedToRestingPairs) {
    // This hero has no Listener at first, and its collider sits on a child. The pair therefore
    // begins and comes to rest with nobody listening.
    auto* hero = GameObject::Create("hero");
    hero->GetTransform().SetPosition({0.5f, 0.5f});
    hero->AddComponent<Rigidbody>();
    auto* frame = GameObject::Create("frame", &hero->GetTransform());
    frame->AddComponent<SphereCollider>(SphereColliderDef{.radius = 0.3f});
    auto* coin = GameObject::Create("coin");
    coin->GetTransform().SetPosition({0.5f, 0.5f});
    coin->AddComponent<BoxCollider>(BoxColliderDef{.size = {0.9f, 0.9f, 0.9f}, .isTrigger = true});
    Step(3);
    EXPECT_EQ(Take(), Lines{});
    auto* coinEar = coin->AddComponent<Listener>(journal);
    Step();
    // A late listener gets stay, not a belated enter. The other side is named by the object that
    // holds the collider, frame, not by the object of its body.
    EXPECT_EQ(Take(), (Lines{"coin stay frame"}));
    // Hero has no collider of its own; it hears of the pair because its body owns the collider on
    // frame.
    hero->AddComponent<Listener>(journal);
    Step(2);
    EXPECT_EQ(Take(), (Lines{"hero stay coin", "coin stay frame", "hero stay coin", "coin stay frame"}));
    coinEar->SetEnabled(false);
    Step();
    EXPECT_EQ(Take(), (Lines{"hero stay coin"}));
    // The pair rested all along: moving apart still ends it.
    coinEar->SetEnabled(true);
    hero->GetComponent<Rigidbody>()->MovePosition({3.5f, 0.5f});
    Step();
    EXPECT_EQ(Take(), (Lines{"hero exit coin", "coin exit frame"}));
}

// One event gives three messages in a fixed order: the object with the collider, then the object
// of its body, then the other side. Spikes is told once, and about frame rather than hero.
TEST_F(EventTest, MessagesReachTheColliderObjectAndItsBodyObject) {
    auto* hero = Object("hero", {0.5f, 0.5f});
    hero->AddComponent<Rigidbody>();
    auto* frame = GameObject::Create("frame", &hero->GetTransform());
    frame->AddComponent<Listener>(journal);
    frame->AddComponent<SphereCollider>(SphereColliderDef{.radius = 0.3f});
    Sensor("spikes", {0.5f, 0.5f});
    Step();
    EXPECT_EQ(Take(), (Lines{"frame enter spikes", "hero enter spikes", "spikes enter frame"}));
}

// The world keeps each collider's body; it must follow every change of the hierarchy, between steps and
// in the messages that go to the body's object.
TEST_F(EventTest, TheAttachedBodyFollowsTheHierarchy) {
    // Both parents stand at the same point as the frame, so changes of parent or body do not by
    // themselves move the collider out of the spikes.
    auto* first = Object("first", {0.5f, 0.5f});
    auto* second = Object("second", {0.5f, 0.5f});
    auto* frame = GameObject::Create("frame", &first->GetTransform());
    auto* collider = frame->AddComponent<SphereCollider>(SphereColliderDef{.radius = 0.3f});
    Step();
    EXPECT_EQ(collider->AttachedRigidbody(), nullptr);
    auto* body = first->AddComponent<Rigidbody>();
    // Asked before the next step runs: the answer must be current at once, and must still hold
    // after the step has used it.
    EXPECT_EQ(collider->AttachedRigidbody(), body) << "a body added above";
    Step();
    EXPECT_EQ(collider->AttachedRigidbody(), body) << "after the step read it";
    body->SetEnabled(false);
    EXPECT_EQ(collider->AttachedRigidbody(), nullptr) << "a disabled body";
    Step();
    EXPECT_EQ(collider->AttachedRigidbody(), nullptr);
    body->SetEnabled(true);
    auto* otherBody = second->AddComponent<Rigidbody>();
    Step();
    // Passing true keeps the world position, so only the attachment changes. The check comes
    // before any step, as a body remembered from the old parent would show here.
    frame->GetTransform().SetParent(&second->GetTransform(), true);
    EXPECT_EQ(collider->AttachedRigidbody(), otherBody) << "a new parent";
    Step();
    EXPECT_EQ(collider->AttachedRigidbody(), otherBody);
    // Throws away whatever was sent so far, so that the next check holds only the spikes messages.
    Take();
    Sensor("spikes", {0.5f, 0.5f});
    Step();
    // Frame has no Listener, so its side of the pair shows only through its body's object. That is
    // now second; first hears nothing although it overlaps as well.
    EXPECT_EQ(Take(), (Lines{"second enter spikes", "spikes enter frame"}));
    // The change of body does not end the pair: the next message is a stay rather than an exit and
    // a new enter, and it is delivered through first.
    frame->GetTransform().SetParent(&first->GetTransform(), true);
    Step();
    EXPECT_EQ(Take(), (Lines{"first stay spikes", "spikes stay frame"})) << "the pair goes on, through first";
    EXPECT_EQ(collider->AttachedRigidbody(), body);
    // Moving the parent's body carries the child collider along, which ends the pair.
    body->MovePosition({3.5f, 0.5f});
    Step();
    EXPECT_EQ(Take(), (Lines{"first exit spikes", "spikes exit frame"}));
}

// Three colliders share one spot, but none has a Rigidbody. A pair needs a body on at least one
// side.
TEST_F(EventTest, StaticCollidersNeverMeet) {
    Sensor("a", {0.5f, 0.5f});
    Sensor("b", {0.5f, 0.5f});
    Wall("wall", {0.5f, 0.5f});
    Step(3);
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(EventTest, EnablingAnOverlappingTriggerEntersAtTheNextStep) {
    Hero({0.5f, 0.5f});
    auto* sensor = Sensor("finish", {0.5f, 0.5f});
    auto* trigger = sensor->GetComponent<BoxCollider>();
    Step();
    EXPECT_EQ(Take(), (Lines{"hero enter finish", "finish enter hero"}));
    // Only the collider is switched off, so the sensor's Listener stays active and still receives
    // the exit at the next step. The test below deactivates the whole object, and there that side
    // stays silent.
    trigger->SetEnabled(false);
    EXPECT_EQ(Take(), Lines{}) << "nothing is sent outside the step";
    Step();
    EXPECT_EQ(Take(), (Lines{"hero exit finish", "finish exit hero"}));
    Step();
    EXPECT_EQ(Take(), Lines{});
    trigger->SetEnabled(true);
    Step();
    EXPECT_EQ(Take(), (Lines{"hero enter finish", "finish enter hero"}));
    // Off and on again between two steps: the pair ends and starts afresh.
    trigger->SetEnabled(false);
    trigger->SetEnabled(true);
    // Both switches happened between steps, yet the pair does not simply go on: the old one is
    // closed with exits before the new one opens with enters.
    Step();
    EXPECT_EQ(Take(),
              (Lines{"hero exit finish", "finish exit hero", "hero enter finish", "finish enter hero"}));
}

TEST_F(EventTest, DeactivatingOrDestroyingEndsPairs) {
    Hero({0.5f, 0.5f});
    auto* gone = Sensor("gone", {0.5f, 0.5f});
    auto* hidden = Sensor("hidden", {0.5f, 0.5f});
    Step();
    Take();
    // Deactivating the object silences its Listener as well, so only hero reports the end. The
    // exit also comes before the stays of the pair that goes on.
    hidden->SetActive(false);
    Step();
    EXPECT_EQ(Take(), (Lines{"hero exit hidden", "hero stay gone", "gone stay hero"}))
        << "an inactive object's components get nothing";
    Object::Destroy(gone);
    EXPECT_EQ(Take(), Lines{});
    Frames(1, 0.0f);  // the end of this frame frees it; its exit goes out while it still exists
    // The frame has zero length and so holds no physics step; the exit comes from freeing the
    // object. Hero hears it, the destroyed object does not.
    EXPECT_EQ(Take(), (Lines{"hero exit gone"}));
    Step();
    EXPECT_EQ(Take(), Lines{});
    // Going together (a scene unloading), they send each other nothing.
    Sensor("last", {0.5f, 0.5f});
    Step();
    Take();
    // Destroy frees nothing until the end of the frame, so the hero and the remaining sensors
    // leave together, with no survivor to be told.
    for (auto* go : engine->Scenes().ActiveScene()->RootGameObjects()) Object::Destroy(go);
    Frames(1, 0.0f);
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(EventTest, EventsOfAColliderDisabledEarlierInTheDispatchAreDropped) {
    auto* hero = Hero({0.5f, 0.5f});
    auto* first = Sensor("first", {3.5f, 0.5f});
    auto* second = Sensor("second", {3.5f, 0.5f});
    auto* doomed = Sensor("doomed", {3.5f, 0.5f});
    // One move begins three pairs in the same step. While the first is being delivered, this
    // handler disables the collider of the second and destroys the third, so the enters still
    // waiting for them must be dropped.
    first->GetComponent<Listener>()->onEnter = [&](Collider&) {
        second->GetComponent<BoxCollider>()->SetEnabled(false);
        Object::Destroy(doomed);
    };
    hero->GetComponent<Rigidbody>()->MovePosition({3.5f, 0.5f});
    Step();
    // Neither second nor doomed appears, not even on hero's side. Since no enter was sent, the
    // next step must not send an exit either.
    EXPECT_EQ(Take(), (Lines{"hero enter first", "first enter hero"}));
    Step();
    EXPECT_EQ(Take(), (Lines{"hero stay first", "first stay hero"}))
        << "no exit for pairs that never entered";
}

TEST_F(EventTest, MovePositionShowsAtOnceAndItsPathIsSweptAtTheNextStep) {
    auto* hero = Hero({0.5f, 0.5f});
    Sensor("coin", {2.5f, 0.5f});
    auto* body = hero->GetComponent<Rigidbody>();
    Step();
    body->MovePosition({3.5f, 0.5f});
    // The second call replaces the target but keeps the start of the path, so the sweep still
    // covers the whole way from 0.5.
    body->MovePosition({4.5f, 0.5f});
    EXPECT_EQ(body->Position(), Vector3(4.5f, 0.5f));
    EXPECT_TRUE(body->HasPendingMove());
    RaycastHit hit;
    // The hero's top is at 0.9, so the downward ray from 3.5 meets it after 2.6, before any step
    // has run.
    EXPECT_TRUE(Physics::Raycast({4.5f, 3.5f}, {0, -1}, hit, 5)) << "queries see the body where it stands";
    Frames(1, 0.01f);  // half a step: no physics step yet
    EXPECT_EQ(Take(), Lines{});
    // Two frames of 0.01 add up to one step of 0.02. The coin spans 2.05 to 2.95 and the hero ends
    // at 4.1 to 4.9, so the two overlap at neither end of the move and only the swept path can
    // report the enter.
    Frames(1, 0.01f);
    // The whole path since the last step, from 0.5 to 4.5, went over the coin.
    EXPECT_EQ(Take(), (Lines{"hero enter coin", "coin enter hero"}));
    EXPECT_FALSE(body->HasPendingMove());
    // Setting the transform moves it at once; placing the body drops the sweep of its pending move.
    hero->GetTransform().SetPosition({7.5f, 0.5f});
    EXPECT_EQ(body->Position(), Vector3(7.5f, 0.5f));
    body->MovePosition({9.5f, 0.5f});
    // After the step the body must stand at 2.5: the earlier target of 9.5 must not come back.
    body->SetPosition({2.5f, 0.5f});
    Step();
    EXPECT_EQ(body->Position(), Vector3(2.5f, 0.5f));
}

TEST_F(EventTest, AFastBodyCrossingATriggerInOneStepEntersIt) {
    struct Case {
        const char* label;
        bool teleport;
        Lines expected;
    };
    // Both cases have the same start and end, and the coin at 5.05 to 5.95 lies between them.
    // MovePosition sweeps the way and finds it; SetPosition places the body without a path, so
    // nothing is crossed.
    const Case cases[] = {
        {"moved", false, {"hero enter coin", "coin enter hero"}},
        {"teleported", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto* hero = Hero({0.5f, 0.5f});
        auto* coin = Sensor("coin", {5.5f, 0.5f});
        auto* body = hero->GetComponent<Rigidbody>();
        Step();
        if (c.teleport)
            body->SetPosition({10.5f, 0.5f});
        else
            body->MovePosition({10.5f, 0.5f});
        Step();
        EXPECT_EQ(Take(), c.expected);
        Step();
        EXPECT_EQ(Take(), c.teleport ? Lines{} : (Lines{"hero exit coin", "coin exit hero"}));
        // The objects go and one more step runs, then Take discards what that sent, so the next
        // case starts with an empty scene and journal.
        Object::Destroy(hero);
        Object::Destroy(coin);
        Step();
        Take();
    }
}

// The hero here uses the default unit box, so its top edge is at y = 1, exactly where the walls
// begin. It slides along six of them in one sweep; sharing an edge counts as no contact.
TEST_F(EventTest, SlidingAlongTouchingWallsIsNoContact) {
    auto* hero = Object("hero", {0.5f, 0.5f});
    hero->AddComponent<Rigidbody>();
    hero->AddComponent<BoxCollider>();
    for (int x = 0; x < 6; ++x) Wall("wall", {x + 0.5f, 1.5f});
    hero->GetComponent<Rigidbody>()->MovePosition({5.5f, 0.5f});
    Step();
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(EventTest, SolidCollidersReportContacts) {
    auto* hero = Hero({0.5f, 0.5f});
    auto* block = Wall("block", {1.5f, 0.5f});
    auto* body = hero->GetComponent<Rigidbody>();
    // The hero now spans 0.6 to 1.4 and the block 1 to 2. They stay overlapped, since MovePosition
    // is not stopped by a solid collider.
    body->MovePosition({1.0f, 0.5f});
    Step(2);
    EXPECT_EQ(Take(), (Lines{"hero contact block", "block contact hero"})) << "no stay for contacts";
    // Seen from the block, so the collider, body and object in it are the hero's. The overlap in x
    // runs from 1.0 to 1.4, and the reported point is its middle, 1.2.
    const Collision& seen = block->GetComponent<Listener>()->lastCollision;
    EXPECT_EQ(seen.collider, hero->GetComponent<BoxCollider>());
    EXPECT_EQ(seen.rigidbody, body);
    EXPECT_EQ(seen.gameObject, hero);
    EXPECT_EQ(seen.point, Vector3(1.2f, 0.5f));
    body->MovePosition({0.5f, 0.5f});
    Step();
    EXPECT_EQ(Take(), (Lines{"hero contact-exit block", "block contact-exit hero"}));
}

TEST_F(EventTest, IgnoredLayerPairsNeverMeet) {
    LayerMask::SetLayerName(9, "Bullets");
    auto* bullet = Hero({0.5f, 0.5f});
    bullet->SetLayer(9);
    Sensor("portal", {0.5f, 0.5f});
    // Set as (9, 0), read as (0, 9) and cleared as (0, 9): the order of the two layers does not
    // matter. The pair already overlaps while it is ignored, and its enter comes at the first step
    // after that ends.
    Physics::IgnoreLayerCollision(9, 0);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(0, 9));
    Step();
    EXPECT_EQ(Take(), Lines{});
    Physics::IgnoreLayerCollision(0, 9, false);
    Step();
    EXPECT_EQ(Take(), (Lines{"hero enter portal", "portal enter hero"}));
}

// The hero's box and the sensor on its child belong to the same body, so their overlap sends
// nothing.
TEST_F(EventTest, TwoMovingBodiesMeetAndTheirOwnCollidersDoNot) {
    auto* hero = Hero({0.5f, 0.5f});
    auto* sensorChild = GameObject::Create("heroSensor", &hero->GetTransform());
    sensorChild->AddComponent<BoxCollider>(BoxColliderDef{.isTrigger = true});
    auto* enemy = Object("enemy", {6.5f, 0.5f});
    enemy->AddComponent<Rigidbody>();
    enemy->AddComponent<SphereCollider>(SphereColliderDef{.radius = 0.4f, .isTrigger = true});
    Step();
    EXPECT_EQ(Take(), Lines{});
    // They cross each other within one step.
    hero->GetComponent<Rigidbody>()->MovePosition({8.5f, 0.5f});
    enemy->GetComponent<Rigidbody>()->MovePosition({-1.5f, 0.5f});
    // Hero goes from 0.5 to 8.5 and enemy from 6.5 to -1.5. They are apart at both ends, so the
    // meeting is found only when both paths are taken into account.
    Step();
    // Two pairs, one for each collider of the hero's body. The sensor child has no Listener, so
    // its side is heard through hero, which is why the same hero line appears twice; the enemy's
    // lines tell the two colliders apart.
    EXPECT_EQ(Take(),
              (Lines{"hero enter enemy", "enemy enter hero", "hero enter enemy", "enemy enter heroSensor"}));
}

TEST_F(EventTest, AThrowingHandlerDoesNotStopTheOthers) {
    // Announced before the throw, with the prefix the physics step puts before the message of a
    // caught exception.
    ExpectLoggedException("physics message: no");
    auto* hero = Hero({0.5f, 0.5f});
    Sensor("a", {0.5f, 0.5f})->GetComponent<Listener>()->onEnter = [](Collider&) {
        throw std::runtime_error("no");
    };
    Sensor("b", {0.5f, 0.5f});
    (void)hero;
    Step();
    // The enter on a is in the list because it was noted before the handler threw. The pair with b
    // is still delivered in full.
    EXPECT_EQ(Take(), (Lines{"hero enter a", "a enter hero", "hero enter b", "b enter hero"}));
    EXPECT_TRUE(Log().Contains("no"));
}

}  // namespace
