/*
 * Drives the core as a whole: GetModule makes a module on first request, Update runs the modules
 * in a fixed order, and Shutdown destroys them. Probe states and event handlers write to one
 * shared call log, so the order of work across modules can be compared as a list. The modules are
 * static state shared between tests, which is why the first test expects to start from a count of
 * zero.
 */
#include "corelib/core_entry.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "corelib/event_manager.h"
#include "corelib/fsm.h"
#include "corelib/fsm_manager.h"
#include "corelib/procedure_manager.h"
#include "tests/corelib/probes.h"

namespace core::test {
namespace {

class CoreEntryTest : public CoreTest {
protected:
    // Outlives the machines, which the fixture's shutdown destroys.
    CallLog log;
};

TEST_F(CoreEntryTest, MakesEachModuleOnceUntilShutdown) {
    EXPECT_EQ(CoreEntry::ModuleCount(), 0);
    auto* procedures = CoreEntry::GetModule<ProcedureManager>();
    auto* events = CoreEntry::GetModule<EventManager>();
    EXPECT_EQ(CoreEntry::GetModule<ProcedureManager>(), procedures);
    EXPECT_EQ(CoreEntry::GetModule<EventManager>(), events);
    EXPECT_EQ(CoreEntry::ModuleCount(), 2);

    CoreEntry::Shutdown();
    EXPECT_EQ(CoreEntry::ModuleCount(), 0);
    // Asking again after the shutdown makes a new module, so the registry can be used again.
    CoreEntry::GetModule<EventManager>();
    EXPECT_EQ(CoreEntry::ModuleCount(), 1);
}

TEST_F(CoreEntryTest, UpdateDispatchesQueuedEventsBeforeTheStatesUpdate) {
    // Made in the reverse of the update order on purpose.
    auto* fsms = CoreEntry::GetModule<FsmManager>();
    auto* events = CoreEntry::GetModule<EventManager>();
    ProbeStates<FsmState> states(log);
    Fsm* fsm = fsms->CreateFsm(typeid(CoreEntryTest), nullptr, "", std::move(states.States));
    fsm->Start<StateA>();
    events->Subscribe(ArgsA::kId, EventHandler::FromFunction([&](void*, BaseEventArgs&) { log.push_back("event"); }));
    events->Fire(nullptr, ArgsA::Create(1));
    // Drops the entries written while the machine was made and started, leaving only those of the
    // update.
    log.clear();

    CoreEntry::Update(0.1F, 0.1F);
    EXPECT_EQ(log, (CallLog{"event", "A.Update"}));
}

TEST_F(CoreEntryTest, ShutdownReleasesQueuedEventsAndEmptiesThePool) {
    auto* events = CoreEntry::GetModule<EventManager>();
    // One argument is still queued and the other has already been released, so shutdown has to
    // handle both before the count can be zero.
    events->Fire(nullptr, ArgsA::Create(1));
    ReferencePool::Release(ArgsB::Create(2));

    CoreEntry::Shutdown();
    EXPECT_EQ(ReferencePool::Count(), 0);
}

TEST_F(CoreEntryTest, ShutdownIsRefusedDuringTheUpdate) {
    std::string error;
    ProbeStates<FsmState> states(log);
    // The refusal is caught inside the state's own update, so CoreEntry::Update returns normally
    // and the message can be checked afterwards.
    states.A->UpdateAction = [&](Fsm&, StateA&) { error = CoreErrorOf([] { CoreEntry::Shutdown(); }); };
    CoreEntry::GetModule<FsmManager>()
        ->CreateFsm(typeid(CoreEntryTest), nullptr, "", std::move(states.States))
        ->Start<StateA>();

    CoreEntry::Update(0.1F, 0.1F);
    EXPECT_EQ(error, "Core shutdown was requested during the core update.");
    EXPECT_EQ(CoreEntry::ModuleCount(), 1);
}

} // namespace
} // namespace core::test
