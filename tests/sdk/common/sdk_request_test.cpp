#include "sdk/common/sdk_request.h"

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/task.h"
#include "tests/support/runtime_fixture.h"

namespace {

using sdk::SdkRequest;

// Keeps the reply of one request for the test to give when it likes.
struct PendingCall {
    std::function<void(int)> reply;
    int starts = 0;
};

struct Outcome {
    std::optional<int> value;
    std::optional<std::string> error;
    std::thread::id thread;
    std::int64_t frame = -1;
};

engine::Task<> Await(PendingCall& call, Outcome& outcome) {
    try {
        outcome.value = co_await SdkRequest<int>([&call](std::function<void(int)> reply) {
            ++call.starts;
            call.reply = std::move(reply);
        });
    } catch (const std::exception& e) {
        outcome.error = e.what();
    }
    outcome.thread = std::this_thread::get_id();
    outcome.frame = engine::Runtime::Current().GetTime().FrameCount();
}

engine::Task<> AwaitReplyInsideTheCall(Outcome& outcome) {
    outcome.value = co_await SdkRequest<int>([](std::function<void(int)> reply) {
        reply(1);
        reply(2);
    });
}

engine::Task<> AwaitThrowingCall(Outcome& outcome) {
    try {
        co_await SdkRequest<int>([](std::function<void(int)>) { throw std::runtime_error("not set up"); });
    } catch (const std::exception& e) {
        outcome.error = e.what();
    }
}

class SdkRequestTest : public testsupport::RuntimeTest {};

TEST_F(SdkRequestTest, AReplyFromAnotherThreadResumesOnTheMainLoop) {
    RunFrames(1);
    PendingCall call;
    Outcome outcome;
    engine::Task<> task = Await(call, outcome);
    ASSERT_EQ(call.starts, 1);
    std::thread worker([&call] { call.reply(42); });
    worker.join();
    EXPECT_FALSE(task.IsDone()) << "resumed on the worker";
    RunFrames(1);
    EXPECT_TRUE(task.IsDone());
    EXPECT_EQ(outcome.value, 42);
    EXPECT_EQ(outcome.thread, std::this_thread::get_id());
    EXPECT_EQ(outcome.frame, 2);
}

TEST_F(SdkRequestTest, AReplyInsideTheCallStillWaitsForTheLoopAndOnlyTheFirstCounts) {
    Outcome outcome;
    engine::Task<> task = AwaitReplyInsideTheCall(outcome);
    EXPECT_FALSE(task.IsDone());
    RunFrames(1);
    EXPECT_TRUE(task.IsDone());
    EXPECT_EQ(outcome.value, 1);
    EXPECT_EQ(runtime->GetDispatcher().PendingCount(), 0u);
}

TEST_F(SdkRequestTest, AnAbandonedRequestDropsItsLateReply) {
    PendingCall call;
    Outcome outcome;
    { engine::Task<> task = Await(call, outcome); }
    call.reply(7);
    RunFrames(1);
    EXPECT_FALSE(outcome.value.has_value());
    EXPECT_EQ(outcome.frame, -1);
}

TEST_F(SdkRequestTest, ACallThatThrowsRaisesFromTheAwait) {
    Outcome outcome;
    engine::Task<> task = AwaitThrowingCall(outcome);
    EXPECT_TRUE(task.IsDone());
    EXPECT_EQ(outcome.error, "not set up");
}

TEST_F(SdkRequestTest, AReplyAfterShutdownIsDropped) {
    PendingCall call;
    Outcome outcome;
    Await(call, outcome).Forget();
    runtime->Shutdown();
    call.reply(3);
    EXPECT_FALSE(outcome.value.has_value());
}

} // namespace
