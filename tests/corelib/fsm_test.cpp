/*
 * Runs one state machine with three logging probe states and compares the call log, the state time
 * and the error texts with what is expected. The fixture hands the states to an FsmManager, and a
 * test ticks that manager, so an update passes from manager to machine to current state. Actions
 * scripted on the probes ask for changes from inside the hooks, which makes the order of leave,
 * time reset and enter visible. The last two tests store pooled values in the machine and read the
 * pool's counters to see when a value goes back.
 */
#include "corelib/fsm.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "corelib/fsm_manager.h"
#include "corelib/var_int.h"
#include "tests/corelib/probes.h"

namespace core::test {
namespace {

using StateD = ProbeState<'D'>;

// Members are built in the order declared, and that order matters: the probes keep a reference to
// log, and fsm is made from both the probes and the manager.
class FsmTest : public CoreTest {
protected:
    // The states move into the machine, which leaves probes.States empty. Moving a unique_ptr does
    // not move its object, so probes.A, B and C still point at the states the machine now holds.
    FsmTest() : fsm(*fsms.CreateFsm(this, "probe", std::move(probes.States))) {}
    // The manager is a plain member, so it is shut down here by hand. It goes first because the
    // base class then checks for pooled objects in use, and a value stored in the machine would
    // still count as one.
    void TearDown() override {
        fsms.Shutdown();
        CoreTest::TearDown();
    }

    // 0.25 is exact in binary, so sums such as 3 * 0.25 = 0.75 can be compared with EXPECT_EQ.
    void Frame(float elapseSeconds = 0.25F) { fsms.Update(elapseSeconds, elapseSeconds); }
    std::string Named(const std::string& text) const { return "FSM '" + fsm.FullName() + "' " + text; }

    CallLog log;
    ProbeStates<FsmState> probes{log};
    FsmManager fsms;
    Fsm& fsm;
};

TEST_F(FsmTest, MadeWithEveryStateInitializedAndRunsFromStart) {
    EXPECT_EQ(log, (CallLog{"A.Init", "B.Init", "C.Init"}));
    EXPECT_FALSE(fsm.IsRunning());
    EXPECT_EQ(fsm.FullName(), TypeName(typeid(FsmTest)) + ".probe");
    EXPECT_EQ(fsm.Owner(), this);
    EXPECT_EQ(fsm.FsmStateCount(), 3);
    EXPECT_EQ(fsm.GetState<StateB>(), probes.B);
    EXPECT_FALSE(fsm.HasState(typeid(StateD)));
    Frame();
    EXPECT_EQ(log.size(), 3U) << "no update before Start";

    fsm.Start<StateA>();
    Frame();
    EXPECT_EQ(fsm.CurrentState(), probes.A);
    EXPECT_EQ(fsm.CurrentStateTime(), 0.25F);
    EXPECT_EQ(log, (CallLog{"A.Init", "B.Init", "C.Init", "A.Enter", "A.Update"}));
}

TEST_F(FsmTest, StartIsRefusedWhenRunningOrForAStateNotHeld) {
    EXPECT_EQ(CoreErrorOf([&] { fsm.Start<StateD>(); }),
              Named("can not start with state '" + TypeName(typeid(StateD)) + "', which it does not hold."));
    // Starting A works after the refused start, so the refusal left the machine not running.
    fsm.Start<StateA>();
    EXPECT_EQ(CoreErrorOf([&] { fsm.Start<StateB>(); }), Named("is running already and can not start again."));
}

TEST_F(FsmTest, ChangeLeavesTheOldStateResetsTheTimeAndEntersTheNewOneInsideTheUpdate) {
    float timeWhenLeaving = -1.0F;
    float timeWhenEntering = -1.0F;
    probes.A->UpdateAction = [&](Fsm& machine, StateA& self) {
        // The time already includes the current frame when OnUpdate runs: the three frames see
        // 0.25, 0.5 and 0.75, so the change happens in the third.
        if (machine.CurrentStateTime() > 0.6F) {
            EXPECT_TRUE(self.Change<StateB>(machine));
            log.push_back("after change");
        }
    };
    probes.A->LeaveAction = [&](Fsm& machine, StateA&) { timeWhenLeaving = machine.CurrentStateTime(); };
    probes.B->EnterAction = [&](Fsm& machine, StateB&) { timeWhenEntering = machine.CurrentStateTime(); };
    fsm.Start<StateA>();
    log.clear();

    Frame();
    Frame();
    Frame();
    // Change runs A.Leave and B.Enter before it returns, and then the rest of A's action goes on.
    // B gets no update in the frame that entered it.
    EXPECT_EQ(log, (CallLog{"A.Update", "A.Update", "A.Update", "A.Leave", "B.Enter", "after change"}));
    EXPECT_EQ(timeWhenLeaving, 0.75F);
    EXPECT_EQ(timeWhenEntering, 0.0F);
    EXPECT_EQ(fsm.CurrentState(), probes.B);

    Frame();
    EXPECT_EQ(log.back(), "B.Update");
    EXPECT_EQ(fsm.CurrentStateTime(), 0.25F);
}

TEST_F(FsmTest, OnlyTheCurrentStateMayChangeTheState) {
    // Starts as true, so the test also fails if the action never runs.
    bool secondChange = true;
    probes.A->UpdateAction = [&](Fsm& machine, StateA& self) {
        EXPECT_TRUE(self.Change<StateB>(machine));
        // B is current by now, although A's update is still running. The request returns false and
        // sets LastError instead of throwing.
        secondChange = self.Change<StateC>(machine);
    };
    fsm.Start<StateA>();
    log.clear();

    Frame();
    EXPECT_FALSE(secondChange);
    EXPECT_EQ(fsm.CurrentState(), probes.B);
    EXPECT_EQ(log, (CallLog{"A.Update", "A.Leave", "B.Enter"}));
    EXPECT_EQ(fsm.LastError(),
              Named("refused to change from '" + TypeName(typeid(StateA)) + "' to '" + TypeName(typeid(StateC)) +
                    "': only the current state '" + TypeName(typeid(StateB)) + "' may change the state."));
}

TEST_F(FsmTest, ChangeIsRefusedWhileLeavingAndForAStateNotHeld) {
    bool changedWhileLeaving = true;
    // Runs inside the change from A to B further down, while A is on its way out.
    probes.A->LeaveAction = [&](Fsm& machine, StateA& self) { changedWhileLeaving = self.Change<StateC>(machine); };
    fsm.Start<StateA>();

    // The refusal leaves A current; otherwise A's change to B below would be refused as well.
    EXPECT_FALSE(probes.A->Change<StateD>(fsm));
    EXPECT_EQ(fsm.LastError(), Named("can not change to '" + TypeName(typeid(StateD)) + "', which it does not hold."));

    EXPECT_TRUE(probes.A->Change<StateB>(fsm));
    EXPECT_FALSE(changedWhileLeaving);
    EXPECT_EQ(fsm.LastError(), Named("refused to change to '" + TypeName(typeid(StateC)) + "' while '" +
                                     TypeName(typeid(StateA)) + "' is leaving."));
    EXPECT_EQ(fsm.CurrentState(), probes.B);
}

TEST_F(FsmTest, DataSurvivesChangesAndAReplacedValueGoesBackToThePool) {
    fsm.Start<StateA>();
    VarInt* first = VarInt::Create(5);
    fsm.SetData("HP", first);
    ASSERT_TRUE(probes.A->Change<StateB>(fsm));
    ASSERT_NE(fsm.GetData<VarInt>("HP"), nullptr);
    EXPECT_EQ(fsm.GetData<VarInt>("HP")->Value(), 5);

    // The 7 is created while the machine still holds the 5, so it is a different object. Storing
    // it releases the 5, and the next Create gets that object back.
    fsm.SetData("HP", VarInt::Create(7));
    EXPECT_EQ(fsm.GetData<VarInt>("HP")->Value(), 7);
    EXPECT_EQ(ReferencePool::GetInfo<VarInt>().ReleaseCount, 1);
    VarInt* reused = VarInt::Create(9);
    EXPECT_EQ(reused, first) << "the replaced value was returned to the pool";
    // The machine does not hold this one, so the test has to return it.
    ReferencePool::Release(reused);

    // Storing null removes the entry and returns its value to the pool, so nothing is left for
    // RemoveData to find.
    fsm.SetData("HP", nullptr);
    EXPECT_FALSE(fsm.HasData("HP"));
    EXPECT_EQ(fsm.GetData("HP"), nullptr);
    EXPECT_FALSE(fsm.RemoveData("HP"));
    EXPECT_EQ(ReferencePool::GetInfo<VarInt>().UsingCount, 0);
}

TEST_F(FsmTest, StoringOneValueTwiceKeepsItOnce) {
    VarInt* value = VarInt::Create(1);
    fsm.SetData("HP", value);
    // Treating this as a replacement would release the value while the machine still holds it.
    fsm.SetData("HP", value);
    EXPECT_EQ(ReferencePool::GetInfo<VarInt>().ReleaseCount, 0) << "storing it again under its name is a no-op";

    // One value under two names would be released twice when the entries go.
    EXPECT_EQ(CoreErrorOf([&] { fsm.SetData("MP", value); }),
              Named("holds this data under 'HP' already; can not store it as 'MP' too."));
    EXPECT_EQ(CoreErrorOf([&] { fsm.SetData("", value); }), Named("can not store data without a name."));
    EXPECT_FALSE(fsm.HasData("MP"));
    EXPECT_EQ(fsm.GetData<VarInt>("HP"), value);
}

} // namespace
} // namespace core::test
