#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "corelib/base_event_args.h"
#include "corelib/core_entry.h"
#include "corelib/core_exception.h"
#include "corelib/fsm.h"
#include "corelib/procedure_base.h"
#include "corelib/reference_pool.h"
#include "corelib/type_name.h"

namespace core::test {

// An event argument of its own id, carrying one int.
template <int EventId> class ProbeArgs final : public BaseEventArgs {
public:
    static constexpr int kId = EventId;

    static ProbeArgs* Create(int payload) {
        ProbeArgs* args = ReferencePool::Acquire<ProbeArgs>();
        args->Payload = payload;
        return args;
    }

    int Id() const override { return kId; }
    void Clear() override { Payload = 0; }

    int Payload = 0;
};

using ArgsA = ProbeArgs<1>;
using ArgsB = ProbeArgs<2>;

// Calls made on the probes, in order.
using CallLog = std::vector<std::string>;

// A state that logs its hooks as "<name>.<hook>" and runs a scripted action
// in OnUpdate (and, when set, OnEnter and OnLeave).
template <char Name> class ProbeState final : public ProcedureBase {
public:
    using Action = std::function<void(Fsm&, ProbeState&)>;

    explicit ProbeState(CallLog& log) : m_Log(log) {}

    template <class T> bool Change(Fsm& fsm) { return ChangeProcedure<T>(fsm); }

    Action UpdateAction;
    Action EnterAction;
    Action LeaveAction;

protected:
    void OnInit(Fsm&) override { Record("Init"); }
    void OnEnter(Fsm& fsm) override {
        Record("Enter");
        if (EnterAction) {
            EnterAction(fsm, *this);
        }
    }
    void OnUpdate(Fsm& fsm, float, float) override {
        Record("Update");
        if (UpdateAction) {
            UpdateAction(fsm, *this);
        }
    }
    void OnLeave(Fsm& fsm, bool isShutdown) override {
        Record(isShutdown ? "Leave(shutdown)" : "Leave");
        if (LeaveAction) {
            LeaveAction(fsm, *this);
        }
    }
    void OnDestroy(Fsm&) override { Record("Destroy"); }

private:
    void Record(const char* hook) { m_Log.push_back(std::string(1, Name) + "." + hook); }

    CallLog& m_Log;
};

using StateA = ProbeState<'A'>;
using StateB = ProbeState<'B'>;
using StateC = ProbeState<'C'>;

// The three probe states of one machine, reachable after the machine took
// them; Base is FsmState or ProcedureBase.
template <class Base> struct ProbeStates {
    explicit ProbeStates(CallLog& log) {
        auto a = std::make_unique<StateA>(log);
        auto b = std::make_unique<StateB>(log);
        auto c = std::make_unique<StateC>(log);
        A = a.get();
        B = b.get();
        C = c.get();
        States.push_back(std::move(a));
        States.push_back(std::move(b));
        States.push_back(std::move(c));
    }

    StateA* A;
    StateB* B;
    StateC* C;
    std::vector<std::unique_ptr<Base>> States;
};

// Starts and ends every test with an empty core package, and checks that
// the test returned every pooled object it took.
class CoreTest : public ::testing::Test {
protected:
    // In the constructor rather than SetUp, so that fixtures may take
    // modules in their member initializers.
    CoreTest() {
        CoreEntry::Shutdown();
        ReferencePool::ClearAll();
    }
    void TearDown() override {
        CoreEntry::Shutdown();
        for (const ReferencePoolInfo& info : ReferencePool::GetAllInfos()) {
            EXPECT_EQ(info.UsingCount, 0) << TypeName(info.Type) << " objects still in use";
        }
        ReferencePool::ClearAll();
    }
};

// The message of the CoreException that action raises, or "" when none.
template <class Action> std::string CoreErrorOf(Action&& action) {
    try {
        action();
    } catch (const CoreException& error) {
        return error.what();
    }
    return {};
}

} // namespace core::test
