/*
 * Checks the procedure manager with probe states that log their hooks. The manager and the
 * FsmManager it builds on both come from CoreEntry, and a frame ticks the core as a whole, so
 * updates and shutdown reach a procedure through the modules. A test scripts its probes, calls
 * Initialize to hand them over, and then starts one; starting before that is an error. Changes are
 * asked for by the procedures themselves, from inside their update.
 */
#include "corelib/procedure_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "corelib/core_entry.h"
#include "corelib/fsm.h"
#include "corelib/fsm_manager.h"
#include "corelib/var_int.h"
#include "tests/corelib/probes.h"

namespace core::test {
namespace {

using StateD = ProbeState<'D'>;

// Drives the procedures the way the game does: through the core entry.
class ProcedureManagerTest : public CoreTest {
protected:
    // Gives the probe states away, so a test calls it once. The pointers probes.A, B and C stay
    // valid afterwards.
    void Initialize() { procedures->Initialize(CoreEntry::GetModule<FsmManager>(), std::move(probes.States)); }
    // The two times differ to show which one the state time follows: two frames make 1.0 (2 *
    // 0.5), not 2.0.
    static void Frame() { CoreEntry::Update(0.5F, 1.0F); }

    CallLog log;
    ProbeStates<ProcedureBase> probes{log};
    // The base constructor has shut the core down before this runs, so the module carries nothing
    // over from an earlier test.
    ProcedureManager* procedures = CoreEntry::GetModule<ProcedureManager>();
};

TEST_F(ProcedureManagerTest, InitializeMakesTheMachineAndStartEntersTheEntrance) {
    // Before Initialize these queries answer with null and false; they do not throw.
    EXPECT_EQ(procedures->CurrentProcedure(), nullptr);
    EXPECT_FALSE(procedures->HasProcedure<StateA>());

    Initialize();
    EXPECT_EQ(log, (CallLog{"A.Init", "B.Init", "C.Init"}));
    EXPECT_EQ(procedures->CurrentProcedure(), nullptr);
    EXPECT_TRUE(procedures->HasProcedure(typeid(StateB)));
    EXPECT_FALSE(procedures->HasProcedure<StateD>());
    EXPECT_EQ(procedures->GetProcedure<StateC>(), probes.C);
    EXPECT_EQ(procedures->GetProcedure(typeid(StateC)), probes.C);
    EXPECT_EQ(procedures->GetProcedure<StateD>(), nullptr);

    procedures->StartProcedure<StateA>();
    EXPECT_EQ(log.back(), "A.Enter");
    EXPECT_EQ(procedures->CurrentProcedure(), probes.A);
    Frame();
    Frame();
    EXPECT_EQ(procedures->CurrentProcedureTime(), 1.0F);
    EXPECT_EQ(log, (CallLog{"A.Init", "B.Init", "C.Init", "A.Enter", "A.Update", "A.Update"}));
}

TEST_F(ProcedureManagerTest, RefusesMisuse) {
    // These run before Initialize. Neither refusal may leave the manager half set up, since the
    // real Initialize below has to succeed.
    const struct {
        const char* name;
        std::function<void()> action;
        std::string message;
    } before[] = {
        {"start before initialize", [&] { procedures->StartProcedure<StateA>(); },
         "Procedure manager is not initialized; call Initialize first."},
        {"no state machine manager", [&] { procedures->Initialize(nullptr, {}); }, "FSM manager is invalid."},
    };
    for (const auto& c : before) {
        EXPECT_EQ(CoreErrorOf(c.action), c.message) << c.name;
    }

    Initialize();
    EXPECT_EQ(CoreErrorOf([&] { procedures->Initialize(CoreEntry::GetModule<FsmManager>(), {}); }),
              "Procedure manager is initialized already.");
    // Checks just that starting a procedure that was not handed over raises an error; the text is
    // left open here.
    EXPECT_NE(CoreErrorOf([&] { procedures->StartProcedure<StateD>(); }), "");
}

TEST_F(ProcedureManagerTest, ChangeInsideTheUpdateLeavesEntersAndRefusesASecondChange) {
    bool secondChange = true;
    probes.A->UpdateAction = [&](Fsm& procedureOwner, StateA& self) {
        EXPECT_TRUE(self.Change<StateB>(procedureOwner));
        // A is no longer current after the first change, so this is refused, yet its action still
        // runs to the end.
        secondChange = self.Change<StateC>(procedureOwner);
        log.push_back("A continues");
    };
    Initialize();
    procedures->StartProcedure<StateA>();
    log.clear();

    Frame();
    EXPECT_FALSE(secondChange);
    EXPECT_EQ(log, (CallLog{"A.Update", "A.Leave", "B.Enter", "A continues"}));
    EXPECT_EQ(procedures->CurrentProcedure(), probes.B);
    // The frame's 0.5 was counted before A's update asked for the change, and entering B set the
    // time to 0. B's first own frame brings it to 0.5.
    EXPECT_EQ(procedures->CurrentProcedureTime(), 0.0F);
    Frame();
    EXPECT_EQ(log.back(), "B.Update");
    EXPECT_EQ(procedures->CurrentProcedureTime(), 0.5F);
}

TEST_F(ProcedureManagerTest, ProcedureDataSurvivesChanges) {
    probes.A->UpdateAction = [](Fsm& procedureOwner, StateA& self) {
        // Stored before the change, because B's enter action runs inside Change and reads the
        // value there.
        procedureOwner.SetData("HP", VarInt::Create(120));
        self.Change<StateB>(procedureOwner);
    };
    int hpOnEnter = 0;
    probes.B->EnterAction = [&](Fsm& procedureOwner, StateB&) {
        hpOnEnter = procedureOwner.GetData<VarInt>("HP")->Value();
    };
    Initialize();
    procedures->StartProcedure<StateA>();

    Frame();
    EXPECT_EQ(hpOnEnter, 120);
}

TEST_F(ProcedureManagerTest, CoreShutdownLeavesTheCurrentProcedureThenDestroysEveryProcedure) {
    Initialize();
    procedures->StartProcedure<StateB>();
    // The test never releases this value; the machine holds it and has to return it when it shuts
    // down.
    procedures->ProcedureFsm()->SetData("HP", VarInt::Create(1));
    log.clear();

    CoreEntry::Shutdown();
    // B was started, not A, so that the leave of the current procedure can be told from the
    // destroy calls, which follow in the order the states were handed over.
    EXPECT_EQ(log, (CallLog{"B.Leave(shutdown)", "A.Destroy", "B.Destroy", "C.Destroy"}));
    EXPECT_EQ(ReferencePool::Count(), 0) << "the reference pool is emptied";
}

} // namespace
} // namespace core::test
