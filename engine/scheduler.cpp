/*
 * Keeps suspended coroutines in three lists and resumes them at two points of a frame. Park stamps
 * an entry with a frame number, plus a due time for delays, and ResumeList later takes the entries
 * whose frame has passed. Entry and promise point at each other, so whichever goes first clears
 * the other's pointer. An entry with a null promise is dead and is swept at the end of ResumeList.
 */
#include "engine/scheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/log.h"
#include "engine/time.h"

namespace engine {

PromiseBase::~PromiseBase() {
    if (m_waitingIn != nullptr) {
        m_waitingIn->Unpark(this);
    }
}

Scheduler::~Scheduler() {
    // Runs while the lists still exist, since promises in the destroyed frames call Unpark. Waits
    // left afterwards belong to frames owned elsewhere, which must not call back into a dead
    // scheduler.
    DestroyDetached();
    for (auto* list : {&m_update, &m_delays, &m_endOfFrame}) {
        for (Wait& wait : *list) {
            if (wait.promise != nullptr) {
                wait.promise->m_waitingIn = nullptr;
            }
        }
    }
}

void Scheduler::Park(WaitKind kind, PromiseBase* promise, std::coroutine_handle<> handle, double seconds) {
    promise->m_waitingIn = this;
    Wait wait{promise, handle, 0, m_currentFrame, kind == WaitKind::UnscaledDelay};
    switch (kind) {
    case WaitKind::NextUpdate:
        m_update.push_back(wait);
        break;
    case WaitKind::ScaledDelay:
        wait.due = m_scaledNow + seconds;
        m_delays.push_back(wait);
        break;
    case WaitKind::UnscaledDelay:
        wait.due = m_unscaledNow + seconds;
        m_delays.push_back(wait);
        break;
    // ResumeList skips entries whose frame is not below the current one. In frame 7 a wait stamped
    // 6 resumes in the same frame, and one stamped 7 waits for frame 8.
    case WaitKind::EndOfFrame:
        // Registered while the end-of-frame waits run: wait for the next frame's.
        wait.frame = m_endOfFrameRunning ? m_currentFrame : m_currentFrame - 1;
        m_endOfFrame.push_back(wait);
        break;
    }
}

void Scheduler::Unpark(PromiseBase* promise) {
    promise->m_waitingIn = nullptr;
    for (auto* list : {&m_update, &m_delays, &m_endOfFrame}) {
        for (Wait& wait : *list) {
            if (wait.promise == promise) {
                // Blanked, not erased: ResumeList may be walking this list by index.
                wait.promise = nullptr;
                wait.handle = nullptr;
            }
        }
    }
}

void Scheduler::Resume(std::coroutine_handle<> handle) {
    try {
        handle.resume();
    } catch (const std::exception& e) {
        EngineLog::Error(std::string("Unhandled exception while resuming a coroutine: ") + e.what());
    } catch (...) {
        EngineLog::Error("Unhandled exception while resuming a coroutine");
    }
}

void Scheduler::ResumeList(std::vector<Wait>& list, const Time& time, bool checkDue) {
    // Index loop: resumed coroutines may park again (append) or unpark others.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A copy, because a resumed coroutine that parks can reallocate the list.
        Wait wait = list[i];
        if (wait.promise == nullptr || wait.frame >= m_currentFrame) {
            continue;
        }
        if (checkDue && !IsDue(wait.due, wait.unscaled ? time.UnscaledTime() : time.ScaledTime())) {
            continue;
        }
        // Both links are cut before resuming, as the coroutine may park again or its frame may be
        // gone on return.
        list[i].promise = nullptr;
        wait.promise->m_waitingIn = nullptr;
        if (wait.promise->IsCancelled()) {
            continue;
        }
        Resume(wait.handle);
    }
    list.erase(std::remove_if(list.begin(), list.end(), [](const Wait& w) { return w.promise == nullptr; }),
               list.end());
}

void Scheduler::BeginFrame(const Time& time) {
    m_currentFrame = time.FrameCount();
    m_scaledNow = time.ScaledTime();
    m_unscaledNow = time.UnscaledTime();
}

void Scheduler::ResumeUpdateWaits(const Time& time) {
    ResumeList(m_update, time, false);
    // A delay parked by a coroutine resumed just above carries this frame's number, so it waits at
    // least until the next frame.
    ResumeList(m_delays, time, true);
}

void Scheduler::ResumeEndOfFrameWaits(const Time& time) {
    m_endOfFrameRunning = true;
    ResumeList(m_endOfFrame, time, false);
    m_endOfFrameRunning = false;
}

void Scheduler::AdoptDetached(std::coroutine_handle<> handle) {
    m_detached.insert(handle.address());
}

void Scheduler::ReleaseDetached(std::coroutine_handle<> handle) {
    m_detached.erase(handle.address());
}

void Scheduler::DestroyDetached() {
    // Destroying a root frame destroys the tasks it awaits, whose promises
    // unpark themselves; each destroyed frame removes itself from the set.
    while (!m_detached.empty()) {
        void* address = *m_detached.begin();
        // Destroying a suspended frame skips its final step, where ReleaseDetached is called, so
        // the address has to be removed here.
        m_detached.erase(m_detached.begin());
        std::coroutine_handle<>::from_address(address).destroy();
    }
}

std::size_t Scheduler::WaitingCount() const {
    std::size_t n = 0;
    for (const auto* list : {&m_update, &m_delays, &m_endOfFrame}) {
        n += static_cast<std::size_t>(
            std::count_if(list->begin(), list->end(), [](const Wait& w) { return w.promise != nullptr; }));
    }
    return n;
}

} // namespace engine
