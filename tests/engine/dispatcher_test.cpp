/*
 * Checks that work posted to the runtime's dispatcher runs on the main thread when a frame is run,
 * in order, and that late or throwing work does no harm. Tests post closures, step frames with
 * RunFrames and look at what the closures recorded.
 */
#include <thread>

#include "engine/dispatcher.h"
#include "tests/support/runtime_fixture.h"

namespace {

class DispatcherTest : public testsupport::RuntimeTest {};

TEST_F(DispatcherTest, WorkPostedFromThreadsRunsOnTheLoopInPostingOrder) {
    constexpr int threads = 4;
    constexpr int posts = 500;
    // Needs no lock: the workers only post, and the closures that write here run in the frame on
    // the main thread.
    std::vector<std::vector<int>> seen(threads);
    const auto mainThread = std::this_thread::get_id();
    bool allOnMain = true;
    std::vector<std::thread> workers;
    auto dispatcher = runtime->SharedDispatcher();
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            for (int i = 0; i < posts; ++i) {
                dispatcher->Post([&, t, i] {
                    allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
                    seen[static_cast<std::size_t>(t)].push_back(i);
                });
            }
        });
    }
    // Joining first puts all 2000 posts in the queue before the single frame that must run them.
    for (auto& w : workers) {
        w.join();
    }
    RunFrames(1);
    EXPECT_TRUE(allOnMain);
    for (const auto& list : seen) {
        ASSERT_EQ(list.size(), static_cast<std::size_t>(posts));
        // Order is checked within each posting thread; how the threads interleave is left open.
        EXPECT_TRUE(std::is_sorted(list.begin(), list.end()));
    }
}

TEST_F(DispatcherTest, WorkPostedWhileDrainingRunsNextFrame) {
    int runs = 0;
    runtime->GetDispatcher().Post([&] {
        ++runs;
        runtime->GetDispatcher().Post([&] { ++runs; });
    });
    RunFrames(1);
    EXPECT_EQ(runs, 1);
    RunFrames(1);
    EXPECT_EQ(runs, 2);
}

TEST_F(DispatcherTest, PostsAfterShutdownAreDropped) {
    // Held as a shared pointer so that the dispatcher outlives the runtime and can still be posted
    // to.
    auto dispatcher = runtime->SharedDispatcher();
    runtime.reset();
    dispatcher->Post([] { FAIL() << "ran after shutdown"; });
    EXPECT_EQ(dispatcher->PendingCount(), 0u);
}

TEST_F(DispatcherTest, ExceptionInPostedWorkIsLogged) {
    runtime->GetDispatcher().Post([] { throw std::runtime_error("bad post"); });
    RunFrames(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "bad post"));
}

} // namespace
