/*
 * Logs an exception left in a task's promise, rethrowing it because a stored exception_ptr can be
 * inspected only by catching it.
 */
#include "engine/task.h"

namespace engine::detail {

void ReportUnhandled(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        EngineLog::Error(std::string("Unhandled exception in task: ") + e.what());
    } catch (...) {
        EngineLog::Error("Unhandled exception in task of unknown type");
    }
}

} // namespace engine::detail
