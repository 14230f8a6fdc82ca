#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace sdk {

// The calls an SDK stand-in received, one line each ("Login public_profile"),
// for tests to compare. Lines carry ids and flags, never tokens or keys.
// Any thread.
class CallLog {
public:
    void Add(std::string line);
    std::vector<std::string> Lines() const;
    void Clear();

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

} // namespace sdk
