#include "corelib/fsm_manager.h"

#include <algorithm>

#include "corelib/core_exception.h"
#include "corelib/error_collector.h"

namespace core {

FsmManager::~FsmManager() = default;

Fsm* FsmManager::GetFsm(std::type_index ownerType, std::string_view name) const noexcept {
    const auto it = std::find_if(m_Fsms.begin(), m_Fsms.end(), [&](const std::unique_ptr<Fsm>& fsm) {
        return fsm->OwnerType() == ownerType && fsm->Name() == name;
    });
    return it == m_Fsms.end() ? nullptr : it->get();
}

std::vector<Fsm*> FsmManager::GetAllFsms() const {
    std::vector<Fsm*> results;
    GetAllFsms(results);
    return results;
}

void FsmManager::GetAllFsms(std::vector<Fsm*>& results) const {
    results.clear();
    results.reserve(m_Fsms.size());
    for (const auto& fsm : m_Fsms) {
        results.push_back(fsm.get());
    }
}

Fsm* FsmManager::CreateFsm(std::type_index ownerType, void* owner, std::string name,
                           std::vector<std::unique_ptr<FsmState>> states) {
    std::unique_ptr<Fsm> fsm(new Fsm(ownerType, owner, std::move(name), std::move(states)));
    if (HasFsm(ownerType, fsm->Name())) {
        throw CoreException("FSM '" + fsm->FullName() + "' is already exist.");
    }
    fsm->Init();
    m_Fsms.push_back(std::move(fsm));
    return m_Fsms.back().get();
}

bool FsmManager::DestroyFsm(std::type_index ownerType, std::string_view name) {
    return Destroy(std::find_if(m_Fsms.begin(), m_Fsms.end(), [&](const std::unique_ptr<Fsm>& fsm) {
        return fsm->OwnerType() == ownerType && fsm->Name() == name;
    }));
}

bool FsmManager::DestroyFsm(const Fsm* fsm) {
    return Destroy(std::find_if(m_Fsms.begin(), m_Fsms.end(),
                                [&](const std::unique_ptr<Fsm>& held) { return held.get() == fsm; }));
}

void FsmManager::Update(float elapseSeconds, float realElapseSeconds) {
    // States may make or destroy machines while they update: walk a copy,
    // and free the destroyed ones once the walk is over.
    struct UpdateScope {
        FsmManager& Manager;
        explicit UpdateScope(FsmManager& manager) : Manager(manager) { ++Manager.m_UpdateDepth; }
        ~UpdateScope() {
            if (--Manager.m_UpdateDepth == 0) {
                Manager.m_Destroyed.clear();
            }
        }
        UpdateScope(const UpdateScope&) = delete;
        UpdateScope& operator=(const UpdateScope&) = delete;
    } scope(*this);

    const std::vector<Fsm*> fsms = GetAllFsms();
    for (Fsm* fsm : fsms) {
        if (!fsm->IsDestroyed()) {
            fsm->Update(elapseSeconds, realElapseSeconds);
        }
    }
}

void FsmManager::Shutdown() {
    ErrorCollector errors;
    while (!m_Fsms.empty()) {
        errors.Run([&] { Destroy(std::prev(m_Fsms.end())); });
    }
    if (m_UpdateDepth == 0) {
        m_Destroyed.clear();
    }
    errors.RethrowFirst();
}

bool FsmManager::Destroy(std::vector<std::unique_ptr<Fsm>>::iterator it) {
    if (it == m_Fsms.end()) {
        return false;
    }
    // Out of the list before any hook runs, so that a hook destroying the
    // same machine again finds nothing.
    std::unique_ptr<Fsm> fsm = std::move(*it);
    m_Fsms.erase(it);
    Fsm& destroyed = *fsm;
    m_Destroyed.push_back(std::move(fsm));
    destroyed.Shutdown();
    return true;
}

} // namespace core
