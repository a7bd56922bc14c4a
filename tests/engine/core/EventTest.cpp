/*
 * Pins down what events promise when listeners change the event, throw or disappear. An invoke
 * works on the listeners present at its start, so adding, removing and even destroying the event
 * from inside a listener is allowed. Listeners can be named by id or by target and member, and
 * those bound to an engine object are skipped once it is destroyed.
 */
#include <gtest/gtest.h>

#include "engine/testing.h"

namespace engine::testing {
namespace {

struct Listener {
    // Borrowed: the vector must outlive the listener. Sharing one vector shows the order of calls
    // across listeners.
    std::vector<std::string>* calls;
    std::string label;
    void On(int v) { calls->push_back(label + std::to_string(v)); }
};

TEST(EventTest, AnInvokeCallsTheListenersPresentWhenItStarted) {
    Event<int> event;
    std::vector<std::string> calls;
    // Declared ahead of the first listener, which captures it by reference, and filled in before
    // the event is invoked.
    ListenerId second = 0;
    event.Add([&](int v) {
        calls.push_back("first" + std::to_string(v));
        event.Remove(second);  // still called in this invoke
        event.Add([&](int w) { calls.push_back("late" + std::to_string(w)); });  // only in the next one
    });
    second = event.Add([&](int v) { calls.push_back("second" + std::to_string(v)); });
    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first1", "second1"}));
    calls.clear();
    // Second is gone by now. This run adds another "late", which again has to wait, so "late2"
    // appears just once.
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first2", "late2"}));
}

TEST(EventTest, AListenerMayRemoveItselfOrDestroyTheEventWhileItRuns) {
    auto event = std::make_unique<Event<int>>();
    std::vector<std::string> calls;
    ListenerId self = 0;
    self = event->Add([&](int v) {
        // The listener removes itself before its last statement, so its captures must stay alive
        // until the call returns.
        event->Remove(self);
        calls.push_back("once" + std::to_string(v));
    });
    event->Add([&](int v) {
        calls.push_back("last" + std::to_string(v));
        if (v == 2) {
            event.reset();
        }
    });
    event->Invoke(1);
    // Only the second listener is left. It destroys the event while Invoke is still running, and
    // Invoke must return without touching it.
    event->Invoke(2);
    EXPECT_EQ(event, nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"once1", "last1", "last2"}));
}

TEST(EventTest, MemberListenersAreRemovedByTargetAndMemberMostRecentFirst) {
    std::vector<std::string> calls;
    Listener a{&calls, "a"};
    Listener b{&calls, "b"};
    Event<int> event;
    event.Add(&a, &Listener::On);
    event.Add(&b, &Listener::On);
    event.Add(&a, &Listener::On);  // twice: called twice
    event.Invoke(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"a0", "b0", "a0"}));
    calls.clear();
    // Takes away the later entry of a, leaving a, b. Removing the earlier one would give "b1",
    // "a1" instead.
    EXPECT_TRUE(event.Remove(&a, &Listener::On));
    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1"}));
    calls.clear();
    EXPECT_TRUE(event.Remove(&a, &Listener::On));
    EXPECT_FALSE(event.Remove(&a, &Listener::On));
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"b2"}));
}

TEST(EventTest, EventListKeepsItsConstructionListenersThroughRemoveAll) {
    EventList<> list;
    std::vector<std::string> calls;
    list.AddListener([&] { calls.push_back("runtime"); });
    list.AddPersistentListener([&] { calls.push_back("scene"); });
    list.Invoke();
    // Persistent listeners run first, even though this one was added second.
    EXPECT_EQ(calls, (std::vector<std::string>{"scene", "runtime"}));
    calls.clear();
    list.RemoveAllListeners();
    list.Invoke();
    EXPECT_EQ(calls, std::vector<std::string>{"scene"});
}

class Counter : public Behaviour {
  public:
    int count = 0;
    void Hit() { ++count; }
};

class EventOnObjectsTest : public RuntimeTest {};

TEST_F(EventOnObjectsTest, AListenerOfADestroyedObjectIsNotCalled) {
    Event<> event;
    Counter& c = Entity::Create("C").AddComponent<Counter>();
    event.Add(&c, &Counter::Hit);
    event.Invoke();
    EXPECT_EQ(c.count, 1);
    DestroyImmediate(&c.entity());
    event.Invoke();  // would touch freed memory if the target were not checked
    // The entry itself stays in the event; only its call is skipped.
    EXPECT_TRUE(event.HasListeners());
}

TEST_F(EventOnObjectsTest, GuardedInvokeLogsAThrowingListenerAndGoesOn) {
    Event<> event;
    int after = 0;
    event.Add([] { throw std::runtime_error("listener failed"); });
    event.Add([&] { ++after; });
    event.InvokeGuarded("OnSomething");
    EXPECT_EQ(after, 1);
    // The log text is made of the exception's type, its message and the name passed to
    // InvokeGuarded.
    EXPECT_EQ(log.Texts(LogLevel::Error),
              std::vector<std::string>{"std::runtime_error: listener failed (in OnSomething)"});
}

}  // namespace
}  // namespace engine::testing
