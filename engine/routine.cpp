/*
 * Logs the exception that ended a routine, rethrowing it in place to learn its type, so it does
 * not reach the code that resumed the coroutine.
 */
#include "engine/routine.h"

#include "engine/log.h"

namespace engine::detail {

void RoutinePromise::unhandled_exception() noexcept {
    try {
        throw;
    } catch (const std::exception& e) {
        EngineLog::Error("Timed loop on '" + m_ownerName + "' ended by an exception: " + e.what());
    } catch (...) {
        EngineLog::Error("Timed loop on '" + m_ownerName + "' ended by an exception");
    }
}

} // namespace engine::detail
