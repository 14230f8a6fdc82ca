#pragma once

#include <string>

#include "corelib/fsm.h"
#include "corelib/procedure_base.h"
#include "framework/log.h"
#include "framework/type_names.h"

namespace TamsuFramework::Procedure {

using ProcedureOwner = core::Fsm;

// Base of the game's procedures, the states of the procedure machine. Every
// override calls the base. ChangeProcedure runs the current procedure's
// OnLeave and the new one's OnEnter inside the caller's OnUpdate; a second
// change asked for by a procedure that is no longer current is refused and
// logged, so one OnUpdate cannot switch twice.
class ProcedureState : public core::ProcedureBase {
protected:
    void OnInit(ProcedureOwner& procedureOwner) override { core::ProcedureBase::OnInit(procedureOwner); }
    void OnEnter(ProcedureOwner& procedureOwner) override { core::ProcedureBase::OnEnter(procedureOwner); }
    void OnUpdate(ProcedureOwner& procedureOwner, float elapseSeconds, float realElapseSeconds) override {
        core::ProcedureBase::OnUpdate(procedureOwner, elapseSeconds, realElapseSeconds);
    }
    void OnLeave(ProcedureOwner& procedureOwner, bool isShutdown) override {
        core::ProcedureBase::OnLeave(procedureOwner, isShutdown);
    }
    void OnDestroy(ProcedureOwner& procedureOwner) override { core::ProcedureBase::OnDestroy(procedureOwner); }

    template <class T> bool ChangeProcedure(ProcedureOwner& procedureOwner) {
        if (core::ProcedureBase::ChangeProcedure<T>(procedureOwner)) {
            return true;
        }
        Log::Error("Change procedure to '" + ShortTypeName(typeid(T)) + "' refused: " + procedureOwner.LastError());
        return false;
    }
};

} // namespace TamsuFramework::Procedure

using TamsuFramework::Procedure::ProcedureOwner;
using TamsuFramework::Procedure::ProcedureState;
