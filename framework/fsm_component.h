#pragma once

#include <string_view>
#include <typeindex>
#include <vector>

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

protected:
    void OnWake() override;

private:
    core::FsmManager& Manager() const;

    mutable core::FsmManager* m_FsmManager = nullptr;
};

} // namespace TamsuFramework::Runtime
