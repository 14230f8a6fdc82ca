/*
 * Appends lines under one mutex and hands out a copy, so a reader can go on comparing while other
 * threads add.
 */
#include "sdk/common/call_log.h"

namespace sdk {

void CallLog::Add(std::string line) {
    std::lock_guard lock(m_mutex);
    m_lines.push_back(std::move(line));
}

std::vector<std::string> CallLog::Lines() const {
    std::lock_guard lock(m_mutex);
    return m_lines;
}

void CallLog::Clear() {
    std::lock_guard lock(m_mutex);
    m_lines.clear();
}

} // namespace sdk
