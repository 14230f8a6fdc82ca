/*
 * Tests how the manager stores, updates and destroys state machines, each found by the type of its
 * owner plus a name. Creating a machine moves its states into it, and the probe states log their
 * callbacks, so the log shows the exact order of Init, Enter, Update, Leave and Destroy. Several
 * tests create or destroy machines from inside an update, when the manager is in the middle of
 * walking its machines.
 */
#include "corelib/fsm_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "corelib/var_int.h"
#include "tests/corelib/probes.h"

namespace core::test {
namespace {

// An empty type is enough, since only the owner's type tells its machine apart from another of the
// same name.
struct OtherOwner {};

class FsmManagerTest : public CoreTest {
protected:
    void TearDown() override {
        // Destroys the machines while the log they write to still exists. It also runs after the
        // test that shuts the manager down itself, so a second shutdown must be harmless.
        fsms.Shutdown();
        CoreTest::TearDown();
    }

    Fsm* Make(const std::string& name, ProbeStates<FsmState>& states) {
        // Inside the fixture this has the type FsmManagerTest, which is why lookups use that type
        // and not the class the test macro generates. The states keep their addresses when moved,
        // so pointers such as states.A remain usable while the machine lives.
        return fsms.CreateFsm(this, name, std::move(states.States));
    }

    CallLog log;
    FsmManager fsms;
};

TEST_F(FsmManagerTest, FindsMachinesByOwnerTypeAndName) {
    ProbeStates<FsmState> unnamed(log);
    ProbeStates<FsmState> named(log);
    ProbeStates<FsmState> other(log);
    Fsm* first = Make("", unnamed);
    Fsm* second = Make("second", named);
    OtherOwner owner;
    Fsm* third = fsms.CreateFsm(&owner, "", std::move(other.States));

    EXPECT_EQ(fsms.Count(), 3);
    EXPECT_EQ(fsms.GetFsm(typeid(FsmManagerTest)), first);
    EXPECT_EQ(fsms.GetFsm<FsmManagerTest>("second"), second);
    EXPECT_EQ(fsms.GetFsm<OtherOwner>(), third);
    EXPECT_TRUE(fsms.HasFsm<FsmManagerTest>("second"));
    EXPECT_FALSE(fsms.HasFsm<OtherOwner>("second"));
    EXPECT_EQ(fsms.GetAllFsms(), (std::vector<Fsm*>{first, second, third}));
    // Starts with one stale entry: a size of 3 instead of 4 shows that the call replaces the
    // contents.
    std::vector<Fsm*> results{nullptr};
    fsms.GetAllFsms(results);
    EXPECT_EQ(results.size(), 3U);
}

TEST_F(FsmManagerTest, RefusesBadMachines) {
    ProbeStates<FsmState> taken(log);
    Make("probe", taken);
    const std::string fullName = TypeName(typeid(FsmManagerTest)) + ".probe";

    const struct {
        const char* name;
        // A function that builds the states, because a list of unique_ptr cannot be copied or
        // moved out of a const case.
        std::function<std::vector<std::unique_ptr<FsmState>>()> states;
        std::string message;
    } cases[] = {
        {"name taken",
         [&] {
             std::vector<std::unique_ptr<FsmState>> states;
             states.push_back(std::make_unique<StateA>(log));
             return states;
         },
         "FSM '" + fullName + "' is already exist."},
        {"no state", [] { return std::vector<std::unique_ptr<FsmState>>(); }, "FSM '" + fullName + "' has no state."},
        {"absent state",
         [] {
             std::vector<std::unique_ptr<FsmState>> states;
             states.push_back(nullptr);
             return states;
         },
         "FSM '" + fullName + "' has an invalid state."},
        {"repeated state",
         [&] {
             std::vector<std::unique_ptr<FsmState>> states;
             states.push_back(std::make_unique<StateA>(log));
             states.push_back(std::make_unique<StateA>(log));
             return states;
         },
         "FSM '" + fullName + "' has more than one state '" + TypeName(typeid(StateA)) + "'."},
    };
    for (const auto& c : cases) {
        // All four cases ask for the name that is already taken. The three with bad states still
        // get the message about the states, so those are checked before the name.
        EXPECT_EQ(CoreErrorOf([&] { fsms.CreateFsm(typeid(FsmManagerTest), this, "probe", c.states()); }), c.message)
            << c.name;
    }
    // Only the machine made at the start remains; a refused one is not stored.
    EXPECT_EQ(fsms.Count(), 1);
}

TEST_F(FsmManagerTest, DestroyLeavesTheCurrentStateThenDestroysEveryStateAndReleasesTheData) {
    ProbeStates<FsmState> states(log);
    Fsm* fsm = Make("probe", states);
    fsm->Start<StateB>();
    fsm->SetData("HP", VarInt::Create(3));
    log.clear();

    EXPECT_TRUE(fsms.DestroyFsm(fsm));
    // Only the current state B is left, with the shutdown mark, and then all states are destroyed
    // in the order they were added, including those never entered.
    EXPECT_EQ(log, (CallLog{"B.Leave(shutdown)", "A.Destroy", "B.Destroy", "C.Destroy"}));
    EXPECT_EQ(ReferencePool::GetInfo<VarInt>().UsingCount, 0);
    EXPECT_FALSE(fsms.HasFsm<FsmManagerTest>("probe"));
    // Destroying a machine that is not there returns false and raises no error.
    EXPECT_FALSE(fsms.DestroyFsm(typeid(FsmManagerTest), "probe"));
}

TEST_F(FsmManagerTest, UpdateRunsTheCurrentStateOfEveryRunningMachine) {
    ProbeStates<FsmState> running(log);
    ProbeStates<FsmState> idle(log);
    ProbeStates<FsmState> late(log);
    Make("running", running)->Start<StateA>();
    Make("idle", idle);
    running.A->UpdateAction = [&](Fsm&, StateA&) {
        // The action runs in both updates, and making "late" twice would be refused as a taken
        // name.
        if (!fsms.HasFsm<FsmManagerTest>("late")) {
            Make("late", late)->Start<StateC>();
        }
    };
    log.clear();

    fsms.Update(0.1F, 0.2F);
    // "late" is initialized and entered at once but gets no C.Update in this pass. "idle" adds
    // nothing because it was never started.
    EXPECT_EQ(log, (CallLog{"A.Update", "A.Init", "B.Init", "C.Init", "C.Enter"}))
        << "a machine made during the update runs from the next one";
    log.clear();
    fsms.Update(0.1F, 0.2F);
    EXPECT_EQ(log, (CallLog{"A.Update", "C.Update"}));
}

TEST_F(FsmManagerTest, StateMayDestroyItsOwnMachineWhileItUpdates) {
    ProbeStates<FsmState> doomed(log);
    ProbeStates<FsmState> survivor(log);
    Make("doomed", doomed)->Start<StateA>();
    Make("survivor", survivor)->Start<StateB>();
    doomed.A->UpdateAction = [&](Fsm& fsm, StateA&) {
        // The machine is torn down at once, states included, but the object itself has to outlive
        // this call: the action still reads its flag and name, and the update has yet to return
        // through it.
        EXPECT_TRUE(fsms.DestroyFsm(&fsm));
        EXPECT_TRUE(fsm.IsDestroyed());
        log.push_back("still reachable: " + fsm.Name());
    };
    log.clear();

    fsms.Update(0.1F, 0.1F);
    // The survivor's B.Update comes last, so removing a machine during the walk does not make the
    // next one miss its turn.
    EXPECT_EQ(log, (CallLog{"A.Update", "A.Leave(shutdown)", "A.Destroy", "B.Destroy", "C.Destroy",
                            "still reachable: doomed", "B.Update"}));
    EXPECT_EQ(fsms.Count(), 1);
}

TEST_F(FsmManagerTest, ShutdownDestroysEveryMachineTheLatestFirst) {
    ProbeStates<FsmState> first(log);
    ProbeStates<FsmState> second(log);
    Make("first", first)->Start<StateA>();
    Make("second", second)->Start<StateB>();
    log.clear();

    fsms.Shutdown();
    // The machine "second" goes first, starting with its current state B. Within each machine the
    // states are still destroyed from A to C.
    EXPECT_EQ(log, (CallLog{"B.Leave(shutdown)", "A.Destroy", "B.Destroy", "C.Destroy", "A.Leave(shutdown)",
                            "A.Destroy", "B.Destroy", "C.Destroy"}));
    EXPECT_EQ(fsms.Count(), 0);
}

} // namespace
} // namespace core::test
