/*
 * Checks when a behaviour's coroutines and delayed calls run, in which order, and what ends them.
 * The fixture gives each test an active entity with a Host on it and a journal whose entries carry
 * the frame number, so one comparison pins both order and timing. A routine runs up to its first
 * wait inside StartRoutine; after a timed wait it needs Tick, Frames or Advance to move the
 * runtime on. Apart from the rounding test, times are multiples of kFrame, 1/64 s, which binary
 * holds exactly. Caller and Ticker cover calls delayed by name and by callback.
 */
#include <gtest/gtest.h>

#include "engine/testing.h"

namespace engine::testing {
namespace {

class Host : public Behaviour {};

// Each routine writes "<step>@<frame>" into the journal, so a test reads when it resumed.
class RoutineTest : public RuntimeTest {
  public:
    void SetUp() override {
        // The base set-up has to come first, because the entity and its component are created in
        // the runtime it prepares.
        RuntimeTest::SetUp();
        entity = &Entity::Create("Host");
        host = &entity->AddComponent<Host>();
    }
    void Note(const std::string& step) { journal.Note(step); }

    Entity* entity = nullptr;
    Host* host = nullptr;
    Journal journal;
};

TEST_F(RoutineTest, FirstStepRunsInsideStartRoutine) {
    // The lambda is called on the spot and only the coroutine lives on. A coroutine copies its
    // parameters into its own frame but not the captures of its lambda, which dies with this
    // statement. So whatever a routine needs after a wait is passed as an argument. Reference
    // parameters stay references, and what they name must outlive the routine.
    host->StartRoutine([](RoutineTest& t) -> Routine {
        t.Note("first");
        co_await NextFrame();
        t.Note("second");
    }(*this));
    EXPECT_EQ(journal, std::vector<std::string>{"first@0"});
    Tick();
    EXPECT_EQ(journal, (std::vector<std::string>{"first@0", "second@1"}));
}

TEST_F(RoutineTest, EachWaitResumesInItsFrame) {
    bool flag = false;
    // Twice the frame step, so a fixed step falls on even frames: the routine starts its fixed
    // wait in frame 21 and gets it in frame 22.
    Time::SetFixedDeltaTime(1.0 / 32);
    host->StartRoutine([](RoutineTest& t, bool& f) -> Routine {
        co_await WaitForSeconds(0.25);  // 16 frames of 1/64 s
        t.Note("seconds");
        co_await WaitUntil([&f] { return f; });
        t.Note("until");
        co_await WaitWhile([&f] { return f; });
        t.Note("while");
        co_await NextFixedStep();  // one every second frame
        t.Note("fixed");
        co_await EndOfFrame();
        t.Note("end-of-frame");
    }(*this, flag));
    // One frame short of the 16 that 0.25 s takes, so a wait that ends early shows up here.
    Frames(15);
    EXPECT_TRUE(journal.empty());
    Tick();
    EXPECT_EQ(journal, std::vector<std::string>{"seconds@16"});
    Frames(3);
    // The condition is polled once a frame: set after frame 19, it is seen in frame 20. Clearing
    // it then lets WaitWhile end in frame 21, not in frame 20 where that wait began.
    flag = true;
    Tick();
    EXPECT_EQ(journal.back(), "until@20");
    flag = false;
    Tick();
    EXPECT_EQ(journal.back(), "while@21");
    Tick();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"seconds@16", "until@20", "while@21", "fixed@22", "end-of-frame@22"}))
        << "the end of the frame comes after the fixed step of the same frame";
}

TEST_F(RoutineTest, WaitUntilThatAlreadyHoldsDoesNotWait) {
    host->StartRoutine([](RoutineTest& t) -> Routine {
        // A condition that is true at once does not suspend the routine, so the note appears at
        // frame 0 without a Tick.
        co_await WaitUntil([] { return true; });
        t.Note("went on");
    }(*this));
    EXPECT_EQ(journal, std::vector<std::string>{"went on@0"});
}

TEST_F(RoutineTest, AwaitingARoutineStartsItAndResumesWhenItEnds) {
    auto inner = [](RoutineTest& t) -> Routine {
        t.Note("inner starts");
        co_await NextFrame();
        t.Note("inner ends");
    };
    host->StartRoutine([](RoutineTest& t, auto makeInner) -> Routine {
        // The inner routine runs to its own first wait right here. When it ends in frame 1, the
        // outer one goes on in that same frame instead of losing another.
        co_await makeInner(t);
        t.Note("outer goes on");
    }(*this, inner));
    EXPECT_EQ(journal, std::vector<std::string>{"inner starts@0"});
    Tick();
    EXPECT_EQ(journal, (std::vector<std::string>{"inner starts@0", "inner ends@1", "outer goes on@1"}));
}

// Routines waiting one frame resume in the order they started waiting, including those that a
// resumed routine starts on its way and those that stop waiting with another kind of wait.
TEST_F(RoutineTest, RoutinesWaitingAFrameResumeInTheOrderTheyStartedWaiting) {
    // The name is taken by value so that the coroutine frame owns it across the waits.
    const auto waiter = [](RoutineTest& t, std::string name, int frames) -> Routine {
        for (int i = 0; i < frames; ++i) {
            co_await NextFrame();
            t.Note(name);
        }
    };
    host->StartRoutine([](RoutineTest& t, auto makeWaiter) -> Routine {
        co_await NextFrame();
        t.Note("a");
        // The new routine reaches its first wait inside this call, before "a" waits again. For
        // frame 2 the order is therefore "started by a", "a", "b".
        t.host->StartRoutine(makeWaiter(t, "started by a", 2));
        co_await NextFrame();
        t.Note("a");
        co_await EndOfFrame();
        t.Note("a at the end");
        co_await NextFrame();
        t.Note("a");
    }(*this, waiter));
    host->StartRoutine(waiter(*this, "b", 3));
    // The fourth frame adds nothing to the journal, which shows that no waiter resumes more often
    // than it asked to.
    Frames(4);
    EXPECT_EQ(journal, (std::vector<std::string>{"a@1", "b@1", "started by a@2", "a@2", "b@2",
                                                 "a at the end@2", "started by a@3", "b@3", "a@3"}))
        << "a waited for the end of frame 2 before it waited for frame 3, after b";
}

// Steps that do not add up exactly in binary still reach the wait's end in the frame they should.
TEST_F(RoutineTest, WaitForSecondsLosesNoFrameToRounding) {
    struct Case {
        double step;
        double seconds;
        long long frames;
    };
    // Ten additions of 0.1 in double precision give slightly less than 1.0, so a plain comparison
    // with the end time could cost an eleventh frame. The other steps and lengths probe the same
    // effect over up to 600 frames.
    const Case cases[] = {{1.0 / 60, 1.0, 60},   {0.1, 1.0, 10},        {1.0 / 30, 1.0, 30},
                          {1.0 / 144, 1.0, 144}, {1.0 / 60, 10.0, 600}, {0.01, 0.3, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        // Stays -1 if the wait never ends, which makes the difference below negative and fails the
        // case.
        long long resumed = -1;
        Frames(7, c.step);  // the wait starts from an already accumulated time
        // Frame count and time run on from case to case, so the wait is measured from here and not
        // from zero.
        const long long from = Time::frameCount();
        host->StartRoutine([](double seconds, long long& at) -> Routine {
            co_await WaitForSeconds(seconds);
            at = Time::frameCount();
        }(c.seconds, resumed));
        // Two frames to spare let a late resume show its real count instead of looking like a wait
        // that never ended.
        Frames(static_cast<int>(c.frames) + 2, c.step);
        EXPECT_EQ(resumed - from, c.frames);
    }
}

TEST_F(RoutineTest, AwaitingAStartedRoutineHandle) {
    RoutineHandle slow = host->StartRoutine([]() -> Routine { co_await WaitForSeconds(0.5); }());
    host->StartRoutine([](RoutineTest& t, RoutineHandle h) -> Routine {
        co_await h;
        t.Note("after slow");
    }(*this, slow));
    // 31 frames, one short of the 32 that make up 0.5 s. The waiter then resumes in the very frame
    // in which the awaited routine ends.
    Advance(0.5 - kFrame);
    EXPECT_TRUE(journal.empty());
    Tick();
    EXPECT_EQ(journal, std::vector<std::string>{"after slow@32"});
    EXPECT_FALSE(slow.IsRunning());
}

struct EndCase {
    const char* name;
    std::function<void(Entity&, Host&, RoutineHandle&)> end;
    // Counts passes through the loop, the first of which happens inside StartRoutine. A routine
    // ended at once stays at 1; one that survives the three frames reaches 1 + 3 = 4.
    int steps;  // a destroyed behaviour still runs until the frame ends
};

TEST_F(RoutineTest, WaysARoutineEnds) {
    const EndCase cases[] = {
        {"stopped", [](Entity&, Host& h, RoutineHandle& r) { h.StopRoutine(r); }, 1},
        {"all stopped", [](Entity&, Host& h, RoutineHandle&) { h.StopAllRoutines(); }, 1},
        {"entity deactivated", [](Entity& e, Host&, RoutineHandle&) { e.SetActive(false); }, 1},
        {"parent deactivated", [](Entity& e, Host&, RoutineHandle&) { e.parent()->SetActive(false); }, 1},
        {"behaviour destroyed", [](Entity&, Host& h, RoutineHandle&) { Destroy(h); }, 2},
        {"behaviour disabled", [](Entity&, Host& h, RoutineHandle&) { h.SetEnabled(false); }, 4},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        Entity& parent = Entity::Create("Parent");
        Entity& e = Entity::Create("Child", &parent);
        Host& h = e.AddComponent<Host>();
        int steps = 0;
        RoutineHandle r = h.StartRoutine([](int& n) -> Routine {
            for (;;) {
                ++n;
                co_await NextFrame();
            }
        }(steps));
        c.end(e, h, r);
        Frames(3);
        // Only disabling leaves the routine running; the other ways end it, whether at once or
        // with the frame.
        EXPECT_EQ(r.IsRunning(), c.steps == 4);
        EXPECT_EQ(steps, c.steps);
        // The disabled host's routine is still alive and holds a reference to this pass's counter.
        // Destroying the parent takes it away before the counter goes out of scope.
        DestroyImmediate(&parent);
    }
}

TEST_F(RoutineTest, ARoutineThatStopsItselfEndsAtItsNextWait) {
    for (const bool all : {false, true}) {
        journal.clear();
        // The handle exists only once StartRoutine has returned, while the routine is created
        // before that. Sharing the object lets the routine read the handle after its first wait,
        // when it has been assigned.
        auto handle = std::make_shared<RoutineHandle>();
        *handle = host->StartRoutine(
            [](RoutineTest& t, std::shared_ptr<RoutineHandle> self, bool everything) -> Routine {
                co_await NextFrame();
                if (everything) {
                    t.host->StopAllRoutines();
                } else {
                    t.host->StopRoutine(*self);
                }
                // Stopping does not unwind the running code: this line is still reached, and the
                // routine ends at the wait below it.
                t.Note("stopped");
                co_await NextFrame();
                t.Note("went on");
            }(*this, handle, all));
        Frames(3);
        // The routine resumes in the first of the three frames, two before the current count:
        // frame 1 in the first pass, frame 4 in the second.
        EXPECT_EQ(journal, std::vector<std::string>{"stopped@" + std::to_string(Time::frameCount() - 2)});
        EXPECT_FALSE(handle->IsRunning());
    }
}

TEST_F(RoutineTest, ARoutineThatReturnsEnds) {
    RoutineHandle r = host->StartRoutine([]() -> Routine { co_return; }());
    EXPECT_FALSE(r.IsRunning());
}

TEST_F(RoutineTest, StartingOnAnInactiveEntityLogsAnErrorAndStartsNothing) {
    entity->SetActive(false);
    bool ran = false;
    // Calling the lambda only creates the Routine; its body waits for StartRoutine to run it. That
    // is why a refused start leaves the flag false although the lambda was called.
    RoutineHandle r = host->StartRoutine([](bool& b) -> Routine {
        b = true;
        co_return;
    }(ran));
    EXPECT_FALSE(ran);
    EXPECT_FALSE(r);
    EXPECT_EQ(log.Texts(LogLevel::Error),
              std::vector<std::string>{"Routine couldn't be started because the entity 'Host' is inactive."});
}

TEST_F(RoutineTest, AThrowingRoutineIsLoggedAndEnds) {
    RoutineHandle r = host->StartRoutine([]() -> Routine {
        co_await NextFrame();
        throw std::out_of_range("no such key");
    }());
    // The exception does not leave Tick: it becomes an error line that gives the entity's name
    // and, in brackets, the behaviour's type.
    Tick();
    EXPECT_FALSE(r.IsRunning());
    EXPECT_EQ(log.Texts(LogLevel::Error),
              std::vector<std::string>{"std::out_of_range: no such key (in a routine of Host (Host))"});
}

// Target for calls by name. Its methods take no argument, a value, a const reference and a number,
// so that the table has each kind to convert to.
class Caller : public Behaviour {
  public:
    std::vector<std::string> calls;
    void Ping() { calls.push_back("Ping@" + std::to_string(Time::frameCount())); }
    void Say(std::string word) { calls.push_back(word); }
    void Greet(const std::string& who) { calls.push_back("hello " + who); }
    void Count(int n) { calls.push_back(std::to_string(n)); }
    bool ReceiveMessage(std::string_view message, const MessageArg& arg) override {
        // Built once and shared by every Caller; the object to call is passed to Dispatch. The
        // result says whether the table knows the message.
        static const MessageTable<Caller> table{{"Ping", &Caller::Ping},
                                                {"Say", &Caller::Say},
                                                {"Greet", &Caller::Greet},
                                                {"Count", &Caller::Count}};
        return table.Dispatch(*this, message, arg);
    }
};

TEST_F(RoutineTest, DelayedCallsByName) {
    Caller& c = entity->AddComponent<Caller>();
    // The single call is due at frame 16, the repeating one at frame 32 and every 16 frames after
    // that, which gives Ping at 16, 32 and 48.
    c.Invoke("Ping", 0.25);
    c.InvokeRepeating("Ping", 0.5, 0.25);
    c.Invoke("Missing", 0);
    EXPECT_TRUE(c.IsInvoking("Ping"));
    c.SetEnabled(false);  // a delayed call outlives disabling
    Advance(0.25);
    EXPECT_EQ(c.calls, std::vector<std::string>{"Ping@16"});
    Advance(0.5);
    EXPECT_EQ(c.calls, (std::vector<std::string>{"Ping@16", "Ping@32", "Ping@48"}));
    // The single call has already run, so this cancels the repeating one. Another 64 frames then
    // leave the count at 3.
    c.CancelInvoke("Ping");
    Advance(1);
    EXPECT_EQ(c.calls.size(), 3u);
    EXPECT_FALSE(c.IsInvoking("Ping"));
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              std::vector<std::string>{
                  "Trying to invoke Missing on Host (Caller), which answers no such message."});
}

TEST_F(RoutineTest, MessagesCarryTheirArgument) {
    Caller& c = entity->AddComponent<Caller>();
    EXPECT_TRUE(c.ReceiveMessage("Greet", std::string("Ada")));  // a const reference parameter
    EXPECT_TRUE(c.ReceiveMessage("Count", 2.0f));                // a float arrives as an int
    EXPECT_TRUE(c.ReceiveMessage("Say", std::monostate{}));      // no argument: the empty value
    EXPECT_FALSE(c.ReceiveMessage("Shout", std::monostate{}));
    EXPECT_EQ(c.calls, (std::vector<std::string>{"hello Ada", "2", ""}));
}

TEST_F(RoutineTest, ADelayedCallOnADestroyedBehaviourDoesNotRun) {
    Caller& c = entity->AddComponent<Caller>();
    c.Invoke("Ping", 0.25);
    Destroy(c);
    Advance(0.5);
    // The behaviour is gone by the time the call would be due in frame 16, so the log is checked
    // instead of its list: dropping the call reports nothing.
    EXPECT_TRUE(log.lines().empty());
}

// Both routines belong to the same behaviour, so whatever ends the awaited one ends the waiter
// too. It must not be woken on the way out.
TEST_F(RoutineTest, ARoutineEndingWithItsBehaviourDoesNotWakeItsSiblingsThatAwaitIt) {
    const std::function<void(Entity&, Host&)> ends[] = {
        [](Entity& e, Host&) { e.SetActive(false); },
        [](Entity&, Host& h) { DestroyImmediate(&h); },
        [](Entity&, Host& h) { h.StopAllRoutines(); },
    };
    for (const auto& end : ends) {
        Entity& e = Entity::Create("E");
        Host& h = e.AddComponent<Host>();
        RoutineHandle inner = h.StartRoutine([]() -> Routine {
            for (;;) {
                co_await NextFrame();
            }
        }());
        h.StartRoutine([](RoutineTest& t, RoutineHandle awaited) -> Routine {
            co_await awaited;
            t.Note("woke");
        }(*this, inner));
        end(e, h);
        Tick();
        EXPECT_TRUE(journal.empty());
        DestroyImmediate(&e);
    }
}

TEST_F(RoutineTest, ARoutineOfAnotherBehaviourResumesWhenTheAwaitedOneIsStopped) {
    Host& other = Entity::Create("Other").AddComponent<Host>();
    RoutineHandle inner = host->StartRoutine([]() -> Routine { co_await WaitForSeconds(10); }());
    other.StartRoutine([](RoutineTest& t, RoutineHandle awaited) -> Routine {
        co_await awaited;
        t.Note("woke");
    }(*this, inner));
    host->StopRoutine(inner);
    // No Tick is needed: StopRoutine wakes the waiter at once, because it belongs to a behaviour
    // that goes on living.
    EXPECT_EQ(journal, std::vector<std::string>{"woke@0"});
}

class Ticker : public Behaviour {
  public:
    Journal calls;
    std::string toCancel;

  protected:
    void Update() override {
        // Update runs every frame; the check makes it schedule the three calls once.
        if (Time::frameCount() == 1) {
            Invoke("now", 0, [this] { Note("now"); });
            Invoke("first", 0.25, [this] {
                Note("first");
                // Both calls are due in frame 17, 16 frames after frame 1. The first removes the
                // second while the due calls are being run, and the second must then be skipped.
                CancelInvoke(toCancel);
            });
            Invoke("second", 0.25, [this] { Note("second"); });
        }
    }

  private:
    void Note(const std::string& what) { calls.Note(what); }
};

TEST_F(RoutineTest, DelayedCallsRunNoEarlierThanTheNextFrameAndCanBeCancelledByOneDueWithThem) {
    Ticker& t = entity->AddComponent<Ticker>();
    t.toCancel = "second";
    Tick();
    // Delayed calls run after Update within a frame, yet one scheduled in Update with no delay is
    // held back to frame 2.
    EXPECT_TRUE(t.calls.empty()) << "a call without delay waits for the next frame";
    EXPECT_TRUE(t.IsInvoking("first"));
    Advance(0.5);
    EXPECT_EQ(t.calls, (std::vector<std::string>{"now@2", "first@17"}));
}

}  // namespace
}  // namespace engine::testing
