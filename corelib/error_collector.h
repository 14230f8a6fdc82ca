#pragma once

#include <exception>
#include <utility>

namespace core {

// Shutdown paths run every step even when one throws, so that one faulty
// hook does not leave the rest of the package half alive; the first error
// is rethrown once all steps have run.
class ErrorCollector {
public:
    template <class Step> void Run(Step&& step) noexcept {
        try {
            std::forward<Step>(step)();
        } catch (...) {
            if (!m_First) {
                m_First = std::current_exception();
            }
        }
    }

    void RethrowFirst() const {
        if (m_First) {
            std::rethrow_exception(m_First);
        }
    }

private:
    std::exception_ptr m_First;
};

} // namespace core
