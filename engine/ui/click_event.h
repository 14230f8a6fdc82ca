#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// The ordered listeners of a button's click. A click runs a copy of the
// list, so listeners added or removed while it runs take effect from the
// next click on. An exception escaping a listener is logged with the
// owner's name and the other listeners still run.
class ClickEvent {
public:
    using Listener = std::function<void()>;
    using ListenerId = std::uint64_t;

    ListenerId AddListener(Listener listener);
    // False when no listener has that id (it was removed already).
    bool RemoveListener(ListenerId id);
    void RemoveAllListeners();
    std::size_t ListenerCount() const { return m_listeners.size(); }

    // The listeners as they are now, in order.
    std::vector<Listener> Snapshot() const;
    // Runs the current listeners.
    void Invoke(const std::string& owner) const;
    // Runs listeners taken earlier (a press's copy).
    static void Run(const std::vector<Listener>& listeners, const std::string& owner);

private:
    struct Entry {
        ListenerId id;
        Listener listener;
    };
    std::vector<Entry> m_listeners;
    ListenerId m_nextId = 1;
};

} // namespace engine
