/*
 * Pins down the delivery rules of the reactive streams: the order of nested pushes, what happens
 * when subscribers come and go during a push, and how a subscription ends. Subscribe returns a
 * Subscription that can be disposed by hand or tied to an owner with AddTo. A ReactiveProperty
 * builds on this with a current value, given to a new subscriber at once, and Skip drops the first
 * values for one subscriber.
 */
#include "engine/reactive/ReactiveProperty.h"
#include "engine/reactive/Subject.h"
#include "engine/reactive/SubscriptionOwner.h"
#include "engine/scene/Component.h"
#include "engine/world/World.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace plunge {
namespace {

using ::testing::ElementsAre;

TEST(Subject, ReentrantPushesAreDeliveredDepthFirst) {
    Subject<int> stream;
    std::vector<std::string> log;
    stream.Subscribe([&](int v) {
        log.push_back("a" + std::to_string(v));
        // Pushes 2 from inside the delivery of 1. The test on v stops the recursion after one
        // level.
        if (v == 1) stream.OnNext(2);
    });
    stream.Subscribe([&](int v) { log.push_back("b" + std::to_string(v)); });
    stream.OnNext(1);
    // The inner push reaches everyone before the outer one reaches b.
    EXPECT_THAT(log, ElementsAre("a1", "a2", "b2", "b1"));
}

TEST(Subject, SubscribersAddedOrRemovedDuringAPush) {
    Subject<int> stream;
    std::vector<std::string> log;
    // Declared before the first handler so that the handler can capture it; it is filled in
    // further down, before the first push.
    Subscription second;
    stream.Subscribe([&](int v) {
        log.push_back("first" + std::to_string(v));
        if (v == 1) {
            second.Dispose();  // removed: not called for this value
            stream.Subscribe([&](int w) { log.push_back("late" + std::to_string(w)); });
        }
    });
    second = stream.Subscribe([&](int v) { log.push_back("second" + std::to_string(v)); });
    stream.OnNext(1);
    // The late subscriber joined during this push and must not receive its value. It hears 2, the
    // next one.
    EXPECT_THAT(log, ElementsAre("first1"));
    log.clear();
    stream.OnNext(2);
    EXPECT_THAT(log, ElementsAre("first2", "late2"));
}

TEST(Subject, AHandlerMayDisposeItselfAndEqualValuesAreDeliveredAgain) {
    Subject<int> stream;
    int calls = 0;
    Subscription self;
    // The handler disposes the subscription it is running from, so the stream has to cope with
    // losing a handler in the middle of its call.
    self = stream.Subscribe([&](int) {
        ++calls;
        self.Dispose();
    });
    int plain = 0;
    stream.Subscribe([&](int) { ++plain; });
    stream.OnNext(7);
    stream.OnNext(7);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(plain, 2);
}

TEST(ReactiveProperty, GivesItsValueAtOnceThenOnlyChanges) {
    ReactiveProperty<int> property(3);
    std::vector<int> seen;
    property.Subscribe([&](int v) { seen.push_back(v); });
    property.SetValue(3);
    property.SetValue(4);
    property.SetValue(4);
    property.SetValue(3);
    // The first 3 is the value at subscription. Setting 3 again and the second 4 are dropped as no
    // change, while going back to 3 counts as one.
    EXPECT_THAT(seen, ElementsAre(3, 4, 3));
}

TEST(ReactiveProperty, SkipDropsTheFirstValuesPerSubscriber) {
    ReactiveProperty<int> property(0);
    std::vector<int> changes;
    std::vector<int> fromSecond;
    Skip(property, 1).Subscribe([&](int v) { changes.push_back(v); });
    property.SetValue(1);
    // The property holds 1 here, so this subscriber skips that initial 1 and then 2, and first
    // hears 3. The earlier one skipped just its initial 0.
    Skip(property, 2).Subscribe([&](int v) { fromSecond.push_back(v); });
    property.SetValue(2);
    property.SetValue(3);
    EXPECT_THAT(changes, ElementsAre(1, 2, 3));
    EXPECT_THAT(fromSecond, ElementsAre(3));
}

TEST(Subscription, AddToEndsItWithTheObjectAndOutlivesTheStream) {
    World world;
    auto& object = world.GetScene().CreateObject("listener");
    world.Boot();
    Subject<int> stream;
    int heard = 0;
    stream.Subscribe([&](int) { ++heard; }).AddTo(object);
    stream.OnNext(1);
    world.GetScene().Destroy(object);
    stream.OnNext(2);
    EXPECT_EQ(heard, 1);
    // Checks that the entry has left the stream, beyond merely falling silent.
    EXPECT_EQ(stream.SubscriberCount(), 0u);

    Subscription orphan;
    {
        Subject<int> gone;
        orphan = gone.Subscribe([](int) {});
    }
    orphan.Dispose();  // the stream is gone: nothing to do, nothing breaks
}

// Subscribes in its OnDestroy and ties that to its own object, already destroyed by then.
class LateSubscriber : public Component {
public:
    explicit LateSubscriber(Subject<int>& stream) : _stream(&stream) {}
    int heard = 0;

protected:
    void OnDestroy() override {
        _stream->Subscribe([this](int) { ++heard; }).AddTo(GetGameObject());
        // Pushes while still inside OnDestroy, so a subscription that AddTo failed to end would
        // raise heard to 1.
        _stream->OnNext(1);
    }

private:
    Subject<int>* _stream;
};

TEST(Subscription, AddToAnObjectAlreadyDestroyedEndsItAtOnce) {
    World world;
    auto& object = world.GetScene().CreateObject("late");
    Subject<int> stream;
    auto& late = object.AddComponent<LateSubscriber>(stream);
    world.Boot();
    world.GetScene().Destroy(object);
    // Ended within its own OnDestroy, before the push that follows it there.
    EXPECT_EQ(late.heard, 0);
    EXPECT_EQ(stream.SubscriberCount(), 0u);
}

// Streams tie subscriptions to any owner; a scene object is one kind.
class OwnerStub : public SubscriptionOwner {
public:
    bool gone = false;
    std::vector<Subscription> kept;

    // Returning false refuses the subscription, and AddTo must then end it, as there is no owner
    // left to do so.
    bool TakeSubscription(const Subscription& subscription) override {
        if (gone) return false;
        kept.push_back(subscription);
        return true;
    }
};

TEST(Subscription, AddToHandsItToItsOwnerOrEndsItWhenTheOwnerHasGone) {
    Subject<int> stream;
    OwnerStub owner;
    int heard = 0;
    stream.Subscribe([&](int) { ++heard; }).AddTo(owner);
    ASSERT_EQ(owner.kept.size(), 1u);
    owner.gone = true;
    stream.Subscribe([&](int) { heard += 10; }).AddTo(owner);
    EXPECT_EQ(owner.kept.size(), 1u);
    stream.OnNext(1);
    // Had the refused subscription stayed alive, its handler would have added 10 and made this 11.
    EXPECT_EQ(heard, 1);
    owner.kept.front().Dispose();
    EXPECT_EQ(stream.SubscriberCount(), 0u);
}

}  // namespace
}  // namespace plunge
