/*
 * Checks two kinds of singleton and the log wrapper. TamsuSingleton is tried with racing threads
 * and with a constructor that throws, TamsuSceneSingleton with duplicates, a foreign instance and
 * clearing. Both keep their instance in static state that outlives a test, so the fixtures reset
 * it around each case. Scene objects are freed only when a frame runs, which is why some cases end
 * with RunFrames.
 */
#include <atomic>
#include <stdexcept>
#include <thread>

#include "framework/log.h"
#include "framework/tamsu_scene_singleton.h"
#include "framework/tamsu_singleton.h"
#include "tests/support/runtime_fixture.h"

using TamsuFramework::Util::TamsuSceneSingleton;
using TamsuFramework::Util::TamsuSingleton;

namespace demo {
// Lives in a named namespace so both name forms can be checked: the created object is called
// "Director", while error texts say "demo.Director".
class Director : public TamsuSceneSingleton<Director> {
public:
    int inits = 0;

protected:
    void OnInit() override { ++inits; }
};
} // namespace demo

namespace {

class Counted : public TamsuSingleton<Counted> {
public:
    // Atomic because, if the singleton let several threads construct at once, they would all raise
    // this count together.
    static inline std::atomic<int> constructed{0};
    Counted() { ++constructed; }
};

class Fragile : public TamsuSingleton<Fragile> {
public:
    static inline int attempts = 0;
    Fragile() {
        // The count rises before the throw, so a failed try is counted too: the first try leaves 1
        // and throws, the second leaves 2 and succeeds.
        if (++attempts == 1) {
            throw std::runtime_error("first construction fails");
        }
    }
};

// Every case starts before the first access, however often it runs.
class SingletonTest : public ::testing::Test {
protected:
    SingletonTest() {
        Counted::ResetForTests();
        Counted::constructed = 0;
        Fragile::ResetForTests();
        Fragile::attempts = 0;
    }
};

TEST_F(SingletonTest, ConcurrentFirstAccessCreatesOneInstance) {
    std::vector<std::thread> threads;
    // Sized before any thread starts: each thread writes only its own slot and the vector never
    // grows, so no lock is needed.
    std::vector<Counted*> seen(8);
    for (std::size_t i = 0; i < seen.size(); ++i) {
        threads.emplace_back([&seen, i] { seen[i] = &Counted::Instance(); });
    }
    // The slots may be read only after every thread has been joined.
    for (auto& t : threads) {
        t.join();
    }
    EXPECT_EQ(Counted::constructed.load(), 1);
    for (Counted* p : seen) {
        EXPECT_EQ(p, seen.front());
    }
}

TEST_F(SingletonTest, AThrowingConstructorLeavesItEmptyForTheNextTry) {
    EXPECT_THROW(Fragile::Instance(), std::runtime_error);
    Fragile& second = Fragile::Instance();
    EXPECT_EQ(&second, &Fragile::Instance());
    EXPECT_EQ(Fragile::attempts, 2);
}

class SceneSingletonTest : public testsupport::RuntimeTest {
protected:
    // Clears the static instance while the scenes still exist, since the base destructor runs
    // after this one. ClearInstance throws for an object that is not the registered instance, and
    // an exception leaving a destructor would end the program, so it is caught here.
    ~SceneSingletonTest() override {
        if (auto found = Scenes().FindAll<demo::Director>(engine::Inactive::Include); !found.empty()) {
            try {
                demo::Director::ClearInstance(found.front());
            } catch (const std::runtime_error&) {
            }
        }
    }
};

TEST_F(SceneSingletonTest, CreatesOneObjectNamedAfterTheType) {
    demo::Director* director = demo::Director::I();
    ASSERT_NE(director, nullptr);
    EXPECT_EQ(director->GetObject().Name(), "Director");
    EXPECT_EQ(director->inits, 1);
    EXPECT_EQ(demo::Director::I(), director);
    EXPECT_EQ(Scenes().FindAll<demo::Director>(engine::Inactive::Include).size(), 1u);
    EXPECT_EQ(&director->GetObject().GetScene(), &Scenes().PersistentScene()) << "persistent by default";
}

// Neither object was made through I(), so the first access has to search the scenes, finds two
// candidates and refuses to choose.
TEST_F(SceneSingletonTest, TwoInstancesInTheScenesRaise) {
    Scenes().CreateObject("one")->AddBehaviour<demo::Director>();
    Scenes().CreateObject("two")->AddBehaviour<demo::Director>();
    try {
        demo::Director::I();
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "'demo.Director'单例存在多个, 请检查确保单例唯一!");
    }
    // Destroy takes effect with the next frame, so one is run to leave no Director for the
    // fixture's destructor to find.
    for (auto* d : Scenes().FindAll<demo::Director>(engine::Inactive::Include)) {
        d->GetObject().Destroy();
    }
    RunFrames(1);
}

TEST_F(SceneSingletonTest, ClearInstanceChecksTheInstance) {
    demo::Director* director = demo::Director::I();
    auto* stranger = Scenes().CreateObject("stranger")->AddBehaviour<demo::Director>();
    try {
        demo::Director::ClearInstance(stranger);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "'demo.Director'单例为NULL无效, 尝试移除失败!");
    }
    // Two Directors exist now, yet this does not raise: once an instance is registered it is
    // returned as it is.
    EXPECT_EQ(demo::Director::I(), director);
    stranger->GetObject().Destroy();
    // The instance is cleared first, then destroyed, and a frame removes both old objects.
    // Otherwise the next I() could find one of them in the scenes.
    demo::Director::ClearInstance(director);
    director->GetObject().Destroy();
    RunFrames(1);
    demo::Director* fresh = demo::Director::I();
    // Compared with null and not with the old pointer, because a new object may be given the freed
    // address.
    EXPECT_NE(fresh, nullptr);
    EXPECT_EQ(Scenes().FindAll<demo::Director>(engine::Inactive::Include).size(), 1u);
}

// Braces such as {0} must come through as plain text and not be taken for format placeholders.
TEST(LogTest, TextIsWrittenUnchangedAtItsLevel) {
    engine::LogCapture capture;
    Log::Info("进入 Battle流程 {0}");
    Log::Warrning("{}");
    Log::Error("实名认证成功!");
    auto entries = capture.Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].text, "进入 Battle流程 {0}");
    EXPECT_EQ(entries[1].level, engine::LogLevel::Warning);
    EXPECT_EQ(entries[2].level, engine::LogLevel::Error);
}

} // namespace
