#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "corelib/fsm_state.h"
#include "framework/tamsu_framework_component.h"

namespace core {
class Fsm;
class FsmManager;
} // namespace core

namespace TamsuFramework::Runtime {

// The framework's face of the core state-machine manager; every member
// forwards. Nothing in the game calls it; the procedure machine is made by
// the procedure component.
class FsmComponent final : public Component::TamsuFrameworkComponent {
public:
    int Count() const;
    bool HasFsm(std::type_index ownerType, std::string_view name = {}) const;
    core::Fsm* GetFsm(std::type_index ownerType, std::string_view name = {}) const;
    std::vector<core::Fsm*> GetAllFsms() const;
    void GetAllFsms(std::vector<core::Fsm*>& results) const;
    bool DestroyFsm(std::type_index ownerType, std::string_view name = {});
    bool DestroyFsm(const core::Fsm* fsm);

    // The same by the owner's type, and the making of a machine: its states
    // in their order, run from Start; CoreException when the owner type and
    // name are taken or the states are empty or repeat a type.
    template <class TOwner> bool HasFsm(std::string_view name = {}) const { return HasFsm(typeid(TOwner), name); }
    template <class TOwner> core::Fsm* GetFsm(std::string_view name = {}) const { return GetFsm(typeid(TOwner), name); }
    template <class TOwner> bool DestroyFsm(std::string_view name = {}) { return DestroyFsm(typeid(TOwner), name); }
    template <class TOwner>
    core::Fsm* CreateFsm(TOwner* owner, std::string name, std::vector<std::unique_ptr<core::FsmState>> states) {
        return CreateFsm(typeid(TOwner), owner, std::move(name), std::move(states));
    }
    template <class TOwner> core::Fsm* CreateFsm(TOwner* owner, std::vector<std::unique_ptr<core::FsmState>> states) {
        return CreateFsm(owner, std::string(), std::move(states));
    }

protected:
    void OnWake() override;

private:
    core::FsmManager& Manager() const;
    core::Fsm* CreateFsm(std::type_index ownerType, void* owner, std::string name,
                         std::vector<std::unique_ptr<core::FsmState>> states);

    mutable core::FsmManager* m_FsmManager = nullptr;
};

} // namespace TamsuFramework::Runtime
