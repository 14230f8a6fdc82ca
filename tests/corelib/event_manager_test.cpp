/*
 * Exercises immediate and queued dispatch, above all when the handlers themselves change the
 * subscriptions, fire again or throw. FireNow runs the handlers before it returns, while Fire only
 * queues the event until Update. Either way the manager takes over the argument and returns it to
 * the reference pool, so the tests read the pool's counters to show that nothing is leaked or
 * released twice. Listeners write what they receive to a shared log, and comparing that log checks
 * which handlers ran and in what order.
 */
#include "corelib/event_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/corelib/probes.h"

namespace core::test {
namespace {

// A subscriber that logs "<name>:<payload>" and then runs its scripted action.
class Listener {
public:
    Listener(CallLog& log, std::string name) : m_Log(log), m_Name(std::move(name)) {}

    void OnEvent(void* sender, BaseEventArgs& e) {
        const auto* args = dynamic_cast<const ArgsA*>(&e);
        // An argument of another type is logged as "?" instead of failing, so one listener can
        // serve as handler for ArgsB too.
        m_Log.push_back(m_Name + ":" + (args != nullptr ? std::to_string(args->Payload) : "?"));
        LastSender = sender;
        // Runs after the log entry is written, so a listener whose action throws still shows up in
        // the log.
        if (Action) {
            Action(e);
        }
    }

    // Builds a new handler on each call. They all compare equal because the object and method are
    // the same, so a test can unsubscribe without keeping the handler it subscribed. The handler
    // points at this listener, which must stay at its address while subscribed.
    EventHandler Handler() { return EventHandler::Bind<&Listener::OnEvent>(this); }

    std::function<void(BaseEventArgs&)> Action;
    void* LastSender = nullptr;

private:
    CallLog& m_Log;
    std::string m_Name;
};

class EventManagerTest : public CoreTest {
protected:
    // The argument belongs to the manager from here on, so callers have no pointer left to
    // release.
    void FireA(int payload) { events.FireNow(this, ArgsA::Create(payload)); }

    EventManager events;
    // Declared before the listeners, which take a reference to it when they are constructed.
    CallLog log;
    Listener first{log, "first"};
    Listener second{log, "second"};
    Listener third{log, "third"};
};

TEST_F(EventManagerTest, EventWithoutHandlerStillReturnsItsArgumentToThePool) {
    ArgsA* args = ArgsA::Create(3);
    events.FireNow(this, args);

    EXPECT_EQ(ReferencePool::GetInfo<ArgsA>().ReleaseCount, 1);
    ArgsA* next = ArgsA::Create(1);
    // The pool hands the released object out again, so the same address comes back. The payload of
    // 1 instead of 3 shows that Create sets it anew.
    EXPECT_EQ(next, args);
    EXPECT_EQ(next->Payload, 1);
    ReferencePool::Release(next);
}

TEST_F(EventManagerTest, HandlersRunInSubscriptionOrderWithTheSender) {
    // Subscribed out of name order, so the log can only match if the order of subscription
    // decides.
    events.Subscribe(ArgsA::kId, second.Handler());
    events.Subscribe(ArgsA::kId, first.Handler());
    events.Subscribe(ArgsB::kId, third.Handler());

    FireA(7);
    EXPECT_EQ(log, (CallLog{"second:7", "first:7"}));
    EXPECT_EQ(first.LastSender, this);
    EXPECT_EQ(events.Count(ArgsA::kId), 2);
    EXPECT_EQ(events.EventHandlerCount(), 3);
    EXPECT_TRUE(events.Check(ArgsA::kId, first.Handler()));
    EXPECT_FALSE(events.Check(ArgsB::kId, first.Handler()));
}

TEST_F(EventManagerTest, HandlerUnsubscribingItselfFinishesTheDispatchAndIsSkippedNextTime) {
    first.Action = [&](BaseEventArgs&) { events.Unsubscribe(ArgsA::kId, first.Handler()); };
    events.Subscribe(ArgsA::kId, first.Handler());
    events.Subscribe(ArgsA::kId, second.Handler());

    FireA(1);
    FireA(2);
    // The first dispatch still reaches second after first has removed itself; the second dispatch
    // finds second alone.
    EXPECT_EQ(log, (CallLog{"first:1", "second:1", "second:2"}));
}

TEST_F(EventManagerTest, HandlerUnsubscribedByAnEarlierOneDoesNotRun) {
    first.Action = [&](BaseEventArgs&) { events.Unsubscribe(ArgsA::kId, third.Handler()); };
    events.Subscribe(ArgsA::kId, first.Handler());
    events.Subscribe(ArgsA::kId, second.Handler());
    events.Subscribe(ArgsA::kId, third.Handler());

    FireA(1);
    EXPECT_EQ(log, (CallLog{"first:1", "second:1"}));
    EXPECT_EQ(events.Count(ArgsA::kId), 2);
}

TEST_F(EventManagerTest, HandlerSubscribedDuringADispatchRunsFromTheNextOne) {
    first.Action = [&](BaseEventArgs&) {
        // The action runs on both dispatches, and subscribing third a second time would raise the
        // duplicate error.
        if (!events.Check(ArgsA::kId, third.Handler())) {
            events.Subscribe(ArgsA::kId, third.Handler());
        }
    };
    events.Subscribe(ArgsA::kId, first.Handler());
    events.Subscribe(ArgsA::kId, second.Handler());

    FireA(1);
    FireA(2);
    EXPECT_EQ(log, (CallLog{"first:1", "second:1", "first:2", "second:2", "third:2"}));
}

TEST_F(EventManagerTest, NestedFireNowOfTheSameIdDispatchesInsideTheOuterOne) {
    first.Action = [&](BaseEventArgs& e) {
        // Without this test on the payload the nested fire would trigger itself again without end.
        if (static_cast<ArgsA&>(e).Payload == 1) {
            FireA(2);
        }
    };
    // Removed by the inner dispatch: the outer one must skip it as well.
    second.Action = [&](BaseEventArgs&) {
        // second runs in both dispatches, and unsubscribing a handler that is already gone is an
        // error.
        if (events.Check(ArgsA::kId, third.Handler())) {
            events.Unsubscribe(ArgsA::kId, third.Handler());
        }
    };
    events.Subscribe(ArgsA::kId, first.Handler());
    events.Subscribe(ArgsA::kId, second.Handler());
    events.Subscribe(ArgsA::kId, third.Handler());

    FireA(1);
    // The outer event 1 reaches first, which fires 2. The inner dispatch runs first and second,
    // and second removes third. Back in the outer dispatch second gets 1, and third is skipped.
    EXPECT_EQ(log, (CallLog{"first:1", "first:2", "second:2", "second:1"}));
    EXPECT_EQ(ReferencePool::GetInfo<ArgsA>().ReleaseCount, 2);
}

TEST_F(EventManagerTest, ThrowingHandlerStopsTheDispatchAndItsArgumentIsReleasedOnce) {
    first.Action = [](BaseEventArgs&) { throw std::runtime_error("handler failed"); };
    events.Subscribe(ArgsA::kId, first.Handler());
    events.Subscribe(ArgsA::kId, second.Handler());

    EXPECT_THROW(FireA(1), std::runtime_error);
    EXPECT_EQ(log, (CallLog{"first:1"}));
    const ReferencePoolInfo info = ReferencePool::GetInfo<ArgsA>();
    // The exception reaches the caller, yet the argument has gone back to the pool exactly once
    // and none is still in use.
    EXPECT_EQ(info.ReleaseCount, 1);
    EXPECT_EQ(info.UsingCount, 0);

    // With the failure removed, the next event reaches both listeners, so the aborted dispatch
    // left nothing behind that blocks later ones.
    first.Action = nullptr;
    FireA(2);
    EXPECT_EQ(log, (CallLog{"first:1", "first:2", "second:2"}));
}

TEST_F(EventManagerTest, DefaultHandlerRunsOnlyForIdsWithoutHandlers) {
    events.Subscribe(ArgsA::kId, first.Handler());
    events.SetDefaultHandler(second.Handler());

    FireA(1);
    events.FireNow(this, ArgsB::Create(2));
    // An absent handler is accepted here and clears the default, whereas Subscribe refuses one.
    // The ArgsB event that follows runs nothing but is still released, which makes the release
    // count 2.
    events.SetDefaultHandler(EventHandler());
    events.FireNow(this, ArgsB::Create(3));

    EXPECT_EQ(log, (CallLog{"first:1", "second:?"}));
    EXPECT_EQ(ReferencePool::GetInfo<ArgsB>().ReleaseCount, 2);
}

TEST_F(EventManagerTest, RefusesInvalidRequestsWithTheirMessages) {
    // Ids are plain integers. Nothing is dispatched in this test, so 7 and 8 need no argument type
    // behind them.
    events.Subscribe(7, first.Handler());

    const struct {
        const char* name;
        std::function<void()> action;
        const char* message;
    } cases[] = {
        {"duplicate", [&] { events.Subscribe(7, first.Handler()); }, "Event '7' not allow duplicate handler."},
        {"absent subscription", [&] { events.Subscribe(7, EventHandler()); }, "Event handler is invalid."},
        {"missing", [&] { events.Unsubscribe(7, second.Handler()); }, "Event '7' not exists specified handler."},
        {"missing id", [&] { events.Unsubscribe(8, first.Handler()); }, "Event '8' not exists specified handler."},
        {"absent removal", [&] { events.Unsubscribe(7, EventHandler()); }, "Event handler is invalid."},
        {"absent check", [&] { (void)events.Check(7, EventHandler()); }, "Event handler is invalid."},
        {"absent immediate event", [&] { events.FireNow(this, nullptr); }, "Event is invalid."},
        {"absent queued event", [&] { events.Fire(this, nullptr); }, "Event is invalid."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CoreErrorOf(c.action), c.message) << c.name;
    }
    EXPECT_EQ(events.Count(7), 1) << "the first subscription stays";
    // The refused null events must not have entered the queue.
    EXPECT_EQ(events.EventCount(), 0);
}

TEST_F(EventManagerTest, QueuedEventsRunInOrderAtTheNextUpdate) {
    first.Action = [&](BaseEventArgs& e) {
        if (static_cast<ArgsA&>(e).Payload == 1) {
            // Queues an event while the queue is being worked off. It has to wait, or a handler
            // that always fires again would keep one update running forever.
            events.Fire(this, ArgsA::Create(3));
        }
    };
    events.Subscribe(ArgsA::kId, first.Handler());
    events.Fire(this, ArgsA::Create(1));
    events.Fire(this, ArgsA::Create(2));
    EXPECT_EQ(events.EventCount(), 2);
    EXPECT_TRUE(log.empty());

    events.Update(0.1F, 0.1F);
    EXPECT_EQ(log, (CallLog{"first:1", "first:2"}));
    EXPECT_EQ(events.EventCount(), 1) << "an event queued by a handler waits for the next update";

    events.Update(0.1F, 0.1F);
    EXPECT_EQ(log, (CallLog{"first:1", "first:2", "first:3"}));
    EXPECT_EQ(ReferencePool::GetInfo<ArgsA>().ReleaseCount, 3);
}

TEST_F(EventManagerTest, ThrowingHandlerInTheUpdateLeavesTheLaterEventsQueued) {
    first.Action = [](BaseEventArgs& e) {
        if (static_cast<ArgsA&>(e).Payload == 1) {
            throw std::runtime_error("handler failed");
        }
    };
    events.Subscribe(ArgsA::kId, first.Handler());
    events.Fire(this, ArgsA::Create(1));
    events.Fire(this, ArgsA::Create(2));

    EXPECT_THROW(events.Update(0.1F, 0.1F), std::runtime_error);
    // Event 1 left the queue even though its handler threw, so the next update goes on with event
    // 2 and does not repeat the failure.
    EXPECT_EQ(events.EventCount(), 1);
    events.Update(0.1F, 0.1F);
    EXPECT_EQ(log, (CallLog{"first:1", "first:2"}));
}

TEST_F(EventManagerTest, ShutdownReleasesQueuedEventsAndDropsHandlers) {
    events.Subscribe(ArgsA::kId, first.Handler());
    events.SetDefaultHandler(second.Handler());
    events.Fire(this, ArgsA::Create(1));

    events.Shutdown();
    EXPECT_EQ(events.EventCount(), 0);
    EXPECT_EQ(events.EventHandlerCount(), 0);
    EXPECT_EQ(ReferencePool::GetInfo<ArgsA>().ReleaseCount, 1);

    // Neither the subscribed listener nor the default handler may run now, although the manager
    // itself still accepts events.
    FireA(2);
    EXPECT_TRUE(log.empty());
}

TEST_F(EventManagerTest, EventsFiredFromSeveralThreadsKeepEachThreadsOrder) {
    constexpr int kThreads = 4;
    constexpr int kEventsPerThread = 2000;
    // Payload = thread * kEventsPerThread + sequence number.
    std::vector<int> lastSequence(kThreads, -1);
    // These variables need no lock: the handler runs inside Update, which only the test's own
    // thread calls, while the producers just create and queue events.
    int received = 0;
    bool inOrder = true;
    events.Subscribe(ArgsA::kId, EventHandler::FromFunction([&](void*, BaseEventArgs& e) {
                         const int payload = static_cast<ArgsA&>(e).Payload;
                         const auto thread = static_cast<std::size_t>(payload / kEventsPerThread);
                         // Payload 4001 comes from thread 4001 / 2000 = 2 with sequence 4001 %
                         // 2000 = 1, so the last one seen from thread 2 must be 0. Starting at -1
                         // makes 0 the first number expected. Events of different threads may mix
                         // freely.
                         inOrder = inOrder && payload % kEventsPerThread == lastSequence[thread] + 1;
                         lastSequence[thread] = payload % kEventsPerThread;
                         ++received;
                     }));

    std::vector<std::thread> producers;
    for (int thread = 0; thread < kThreads; ++thread) {
        producers.emplace_back([this, thread] {
            for (int sequence = 0; sequence < kEventsPerThread; ++sequence) {
                events.Fire(nullptr, ArgsA::Create(thread * kEventsPerThread + sequence));
            }
        });
    }
    // The main loop keeps dispatching while the producers fire.
    while (received < kThreads * kEventsPerThread) {
        events.Update(0.0F, 0.0F);
    }
    for (std::thread& producer : producers) {
        producer.join();
    }

    EXPECT_TRUE(inOrder);
    EXPECT_EQ(received, kThreads * kEventsPerThread);
    EXPECT_EQ(events.EventCount(), 0);
    EXPECT_EQ(ReferencePool::GetInfo<ArgsA>().UsingCount, 0);
}

TEST_F(EventManagerTest, FireNowAssertsItRunsOnTheMainThreadInDebugBuilds) {
    // Fork-only death tests are unsafe once any thread has run (the thread
    // test above, the sanitizer's own).
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A default-constructed id stands for no running thread, so the current thread cannot match
    // it. In builds without debug checks the macro simply runs the statement and expects no death.
    events.SetMainThread(std::thread::id());
    EXPECT_DEBUG_DEATH(FireA(1), "main thread");
    // Makes the test's thread the main one again before the fixture is torn down.
    events.SetMainThread(std::this_thread::get_id());
}

} // namespace
} // namespace core::test
