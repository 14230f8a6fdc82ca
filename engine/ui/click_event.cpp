/*
 * Stores click listeners under ids from a counter that only goes up, so a removed id does not come
 * to name a later listener. Invoke hands Run a Snapshot, and a caller holding an earlier copy can
 * pass that to Run itself. Run works on the list it is given and not on m_listeners, which leaves
 * listeners free to edit the latter.
 */
#include "engine/ui/click_event.h"

#include <algorithm>
#include <exception>

#include "engine/log.h"

namespace engine {

ClickEvent::ListenerId ClickEvent::AddListener(Listener listener) {
    const ListenerId id = m_nextId++;
    // An empty listener uses up an id but is not stored, so RemoveListener returns false for it.
    if (listener) {
        m_listeners.push_back({id, std::move(listener)});
    }
    return id;
}

bool ClickEvent::RemoveListener(ListenerId id) {
    auto it = std::find_if(m_listeners.begin(), m_listeners.end(), [id](const Entry& e) { return e.id == id; });
    if (it == m_listeners.end()) {
        return false;
    }
    m_listeners.erase(it);
    return true;
}

void ClickEvent::RemoveAllListeners() {
    m_listeners.clear();
}

std::vector<ClickEvent::Listener> ClickEvent::Snapshot() const {
    std::vector<Listener> copy;
    copy.reserve(m_listeners.size());
    for (const Entry& e : m_listeners) {
        copy.push_back(e.listener);
    }
    return copy;
}

void ClickEvent::Invoke(const std::string& owner) const {
    Run(Snapshot(), owner);
}

void ClickEvent::Run(const std::vector<Listener>& listeners, const std::string& owner) {
    for (const Listener& listener : listeners) {
        try {
            listener();
        } catch (const std::exception& e) {
            EngineLog::Error("click listener of '" + owner + "' failed: " + e.what());
        } catch (...) {
            EngineLog::Error("click listener of '" + owner + "' failed with an unknown exception");
        }
    }
}

} // namespace engine
