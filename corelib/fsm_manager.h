#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "corelib/core_module.h"
#include "corelib/fsm.h"

namespace core {

// Owns the state machines, at most one per owner type and name, and updates
// each running one once per frame (its current state's OnUpdate) in the
// order they were made.
//
// A machine can be destroyed at any time, also by one of its own states: it
// leaves the manager at once, runs its destroy hooks, and is freed at the
// end of the manager's next update or at its shutdown, so that no hook
// still on the stack outlives it.
class FsmManager final : public CoreModule {
public:
    static constexpr int kUpdateOrder = 1;

    FsmManager() = default;
    ~FsmManager() override;

    int UpdateOrder() const noexcept override { return kUpdateOrder; }

    int Count() const noexcept { return static_cast<int>(m_Fsms.size()); }

    bool HasFsm(std::type_index ownerType, std::string_view name = {}) const noexcept {
        return GetFsm(ownerType, name) != nullptr;
    }
    template <class TOwner> bool HasFsm(std::string_view name = {}) const noexcept {
        return HasFsm(typeid(TOwner), name);
    }
    // Null when there is none.
    Fsm* GetFsm(std::type_index ownerType, std::string_view name = {}) const noexcept;
    template <class TOwner> Fsm* GetFsm(std::string_view name = {}) const noexcept {
        return GetFsm(typeid(TOwner), name);
    }
    std::vector<Fsm*> GetAllFsms() const;
    // Replaces the contents of results.
    void GetAllFsms(std::vector<Fsm*>& results) const;

    // Makes a machine of the states, in their order, and runs each state's
    // OnInit. It does not run until Start. Raises CoreException when the
    // owner type and name are taken, or the states are empty, absent or
    // repeat a type.
    Fsm* CreateFsm(std::type_index ownerType, void* owner, std::string name,
                   std::vector<std::unique_ptr<FsmState>> states);
    template <class TOwner>
    Fsm* CreateFsm(TOwner* owner, std::string name, std::vector<std::unique_ptr<FsmState>> states) {
        return CreateFsm(typeid(TOwner), owner, std::move(name), std::move(states));
    }

    // False when there is no such machine.
    bool DestroyFsm(std::type_index ownerType, std::string_view name = {});
    template <class TOwner> bool DestroyFsm(std::string_view name = {}) { return DestroyFsm(typeid(TOwner), name); }
    bool DestroyFsm(const Fsm* fsm);

    void Update(float elapseSeconds, float realElapseSeconds) override;
    // Destroys every machine, the latest made first.
    void Shutdown() override;

private:
    bool Destroy(std::vector<std::unique_ptr<Fsm>>::iterator it);

    std::vector<std::unique_ptr<Fsm>> m_Fsms;
    std::vector<std::unique_ptr<Fsm>> m_Destroyed;
    int m_UpdateDepth = 0;
};

} // namespace core
