#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

namespace engine {

// Classes that data may name: a table from a registered name to a factory.
// Scene files and procedure lists create objects only through such tables,
// never from arbitrary names. Filled at start-up on the main thread.
template <class Base> class TypeTable {
public:
    using Factory = std::function<std::unique_ptr<Base>()>;

    template <class T> void Register(std::string name) {
        m_types.insert_or_assign(name,
                                 Entry{std::type_index(typeid(T)), [] { return std::unique_ptr<Base>(new T()); }});
        m_names.insert_or_assign(std::type_index(typeid(T)), std::move(name));
    }

    // Null when the name is not registered.
    std::unique_ptr<Base> Create(std::string_view name) const {
        auto it = m_types.find(std::string(name));
        return it == m_types.end() ? nullptr : it->second.factory();
    }
    bool Contains(std::string_view name) const { return m_types.count(std::string(name)) != 0; }
    const std::string* NameOf(const std::type_info& type) const {
        auto it = m_names.find(std::type_index(type));
        return it == m_names.end() ? nullptr : &it->second;
    }
    const std::type_index* TypeOf(std::string_view name) const {
        auto it = m_types.find(std::string(name));
        return it == m_types.end() ? nullptr : &it->second.type;
    }

private:
    struct Entry {
        std::type_index type;
        Factory factory;
    };
    std::map<std::string, Entry, std::less<>> m_types;
    std::unordered_map<std::type_index, std::string> m_names;
};

} // namespace engine
