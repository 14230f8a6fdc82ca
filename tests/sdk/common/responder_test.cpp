#include "sdk/common/responder.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log.h"
#include "sdk/common/manual_clock.h"

namespace {

using namespace std::chrono_literals;
using sdk::Delivery;
using sdk::ManualClock;
using sdk::Responder;

TEST(ResponderTest, SynchronousAnswersRunWhenDueInDueOrder) {
    auto clock = std::make_shared<ManualClock>();
    Responder responder(Delivery::Synchronous, clock);
    std::vector<std::string> ran;
    responder.After(2s, [&] { ran.push_back("b"); });
    responder.After(1s, [&] { ran.push_back("a"); });
    responder.After(2s, [&] { ran.push_back("c"); });

    EXPECT_EQ(responder.RunDue(), 0u);
    clock->Advance(999ms);
    EXPECT_EQ(responder.RunDue(), 0u);
    clock->Advance(1ms);
    EXPECT_EQ(responder.RunDue(), 1u);
    clock->Advance(5s);
    EXPECT_EQ(responder.RunDue(), 2u);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(responder.PendingCount(), 0u);
}

TEST(ResponderTest, AnAnswerMayScheduleMoreAndAThrowingOneIsOnlyLogged) {
    engine::LogCapture log;
    auto clock = std::make_shared<ManualClock>();
    Responder responder(Delivery::Synchronous, clock);
    std::vector<std::string> ran;
    responder.After(0s, [&] { throw std::runtime_error("broken answer"); });
    responder.After(0s, [&] {
        ran.push_back("first");
        responder.After(0s, [&] { ran.push_back("follow-up"); });
        responder.After(1s, [&] { ran.push_back("later"); });
    });
    EXPECT_EQ(responder.RunDue(), 3u);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "follow-up"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "broken answer"));
    EXPECT_EQ(responder.PendingCount(), 1u);
}

TEST(ResponderTest, WorkerAnswersOnItsOwnThread) {
    Responder responder(Delivery::WorkerThread, std::make_shared<ManualClock>());
    std::mutex mutex;
    std::vector<std::thread::id> threads;
    for (int i = 0; i < 3; ++i) {
        responder.After(0s, [&] {
            std::lock_guard lock(mutex);
            threads.push_back(std::this_thread::get_id());
        });
    }
    responder.WaitIdle();
    std::lock_guard lock(mutex);
    ASSERT_EQ(threads.size(), 3u);
    for (std::thread::id id : threads) {
        EXPECT_NE(id, std::this_thread::get_id());
    }
    EXPECT_EQ(responder.RunDue(), 0u) << "a worker responder is not pumped";
}

TEST(ResponderTest, DestroyingTheResponderDropsWhatIsPending) {
    bool ran = false;
    {
        Responder responder(Delivery::WorkerThread, nullptr);
        responder.After(1h, [&] { ran = true; });
        EXPECT_EQ(responder.PendingCount(), 1u);
    }
    EXPECT_FALSE(ran);
}

} // namespace
