/*
 * Acquires and releases small probe objects and checks which object comes back, what the counters
 * say and which releases are refused. The pool is shared by the whole process, so the fixture
 * empties it around each test, and a test has to return what it took. Counters are kept per exact
 * type, and clearing the pool drops a type's record once none of its objects are in use.
 */
#include "corelib/reference_pool.h"

#include <gtest/gtest.h>

#include "corelib/core_exception.h"
#include "tests/corelib/probes.h"

namespace core::test {
namespace {

using ReferencePoolTest = CoreTest;

// Made outside the pool, which must refuse it.
class LooseReference final : public IReference {
public:
    void Clear() override {}
};

TEST_F(ReferencePoolTest, ReleasedObjectIsClearedAndReusedForItsExactTypeOnly) {
    ArgsA* first = ArgsA::Create(5);
    ReferencePool::Release(first);
    // The pool keeps a released object for reuse, so it can still be read here.
    EXPECT_EQ(first->Payload, 0) << "Release runs Clear";

    ArgsB* other = ArgsB::Create(1);
    // ArgsA and ArgsB are unrelated types that differ by a template argument, hence the casts. A
    // free ArgsA must not serve a request for ArgsB.
    EXPECT_NE(static_cast<void*>(other), static_cast<void*>(first));
    ArgsA* again = ArgsA::Create(6);
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->Payload, 6);

    ReferencePool::Release(other);
    ReferencePool::Release(again);
}

TEST_F(ReferencePoolTest, HandsOutTheLatestReleasedFirstAndCounts) {
    ArgsA* a = ArgsA::Create(1);
    ArgsA* b = ArgsA::Create(2);
    ReferencePool::Release(a);
    ReferencePool::Release(b);
    ArgsA* c = ArgsA::Create(3);
    EXPECT_EQ(c, b);

    // Three creates needed two new objects, because c reuses b: AcquireCount is 3 and AddCount 2.
    // Two releases leave 3 - 2 = 1 in use (c) and one unused (a).
    const ReferencePoolInfo info = ReferencePool::GetInfo<ArgsA>();
    EXPECT_EQ(info.Type, std::type_index(typeid(ArgsA)));
    EXPECT_EQ(info.UnusedCount, 1);
    EXPECT_EQ(info.UsingCount, 1);
    EXPECT_EQ(info.AcquireCount, 3);
    EXPECT_EQ(info.ReleaseCount, 2);
    EXPECT_EQ(info.AddCount, 2);
    ReferencePool::Release(c);
}

TEST_F(ReferencePoolTest, RefusesInvalidReleases) {
    ArgsA* released = ArgsA::Create(1);
    ReferencePool::Release(released);
    LooseReference loose;

    const struct {
        const char* name;
        IReference* reference;
        std::string message;
    } cases[] = {
        {"released twice", released,
         "Reference '" + TypeName(typeid(ArgsA)) + "' is already released to the reference pool."},
        {"not from the pool", &loose,
         "Reference '" + TypeName(typeid(LooseReference)) + "' was not acquired from the reference pool."},
        {"absent", nullptr, "Reference is invalid."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CoreErrorOf([&] { ReferencePool::Release(c.reference); }), c.message) << c.name;
    }

    const ReferencePoolInfo info = ReferencePool::GetInfo<ArgsA>();
    // Had the second release been accepted, the same object would be listed twice and could go to
    // two takers at once.
    EXPECT_EQ(info.UnusedCount, 1) << "the refused release keeps one copy";
    EXPECT_EQ(info.ReleaseCount, 1);
}

TEST_F(ReferencePoolTest, ClearAllFreesReleasedObjectsAndKeepsTypesInUse) {
    ArgsA* kept = ArgsA::Create(1);
    ReferencePool::Release(ArgsA::Create(2));
    ReferencePool::Release(ArgsB::Create(3));

    ReferencePool::ClearAll();
    // Count is the number of types on record, here ArgsA alone, because kept is still in use.
    EXPECT_EQ(ReferencePool::Count(), 1);
    // Asking about a forgotten type gives zero counters.
    EXPECT_EQ(ReferencePool::GetInfo<ArgsB>().AcquireCount, 0) << "a type with nothing in use is forgotten";
    EXPECT_EQ(ReferencePool::GetInfo<ArgsA>().UnusedCount, 0);
    EXPECT_EQ(ReferencePool::GetInfo<ArgsA>().UsingCount, 1);

    // This works after ClearAll because the record of a type in use survives it.
    ReferencePool::Release(kept);
    EXPECT_EQ(ReferencePool::GetInfo<ArgsA>().UnusedCount, 1);
}

} // namespace
} // namespace core::test
