#pragma once

#include <memory>
#include <string>
#include <type_traits>

namespace engine {

// Base of everything that lives in a scene: scene objects and behaviours.
// It carries a life token; weak references (ObjectRef) watch that token and
// read as null once the object has been destroyed. Objects in a tree are
// neither copied nor moved.
class Object {
public:
    Object() = default;
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::weak_ptr<const void> LifeToken() const { return m_life; }

protected:
    // Ends every weak reference at once; called when the object is freed.
    void EndLife() { m_life.reset(); }

private:
    std::shared_ptr<const void> m_life = std::make_shared<char>(0);
};

// A weak reference to an Object of type T. It compares equal to nullptr once
// the object is destroyed, which is the engine's object equality.
template <class T> class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(std::nullptr_t) {}
    ObjectRef(T* object) { Reset(object); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>> ObjectRef(const ObjectRef<U>& other) {
        Reset(other.Get());
    }

    void Reset(T* object = nullptr) {
        m_object = object;
        m_token = object ? static_cast<const Object*>(object)->LifeToken() : std::weak_ptr<const void>{};
    }

    T* Get() const { return m_object && !m_token.expired() ? m_object : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    friend bool operator==(const ObjectRef& ref, std::nullptr_t) { return ref.Get() == nullptr; }
    friend bool operator==(const ObjectRef& a, const ObjectRef& b) { return a.Get() == b.Get(); }
    friend bool operator==(const ObjectRef& a, const T* b) { return a.Get() == b; }

private:
    T* m_object = nullptr;
    std::weak_ptr<const void> m_token;
};

} // namespace engine
