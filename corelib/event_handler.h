#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>

#include "corelib/base_event_args.h"

namespace core {

namespace detail {

// Decomposes the handler signatures EventHandler accepts:
// void (C::*)(void* sender, A& e) [const] [noexcept] and
// void (*)(void* sender, A& e) [noexcept], A being BaseEventArgs or a type
// derived from it.
template <class M> struct HandlerSignature;

template <class C, class A> struct HandlerSignature<void (C::*)(void*, A&)> {
    using Object = C;
    using Args = A;
};
template <class C, class A>
struct HandlerSignature<void (C::*)(void*, A&) noexcept> : HandlerSignature<void (C::*)(void*, A&)> {};
template <class C, class A> struct HandlerSignature<void (C::*)(void*, A&) const> {
    using Object = const C;
    using Args = A;
};
template <class C, class A>
struct HandlerSignature<void (C::*)(void*, A&) const noexcept> : HandlerSignature<void (C::*)(void*, A&) const> {};
template <class A> struct HandlerSignature<void (*)(void*, A&)> { using Args = A; };
template <class A> struct HandlerSignature<void (*)(void*, A&) noexcept> : HandlerSignature<void (*)(void*, A&)> {};

} // namespace detail

// A bound event operation, called with (sender, e).
//
// Two handlers are equal when they are bound to the same object and the
// same member function, so a subscriber unsubscribes with a newly made
// handler:
//
//     events.Subscribe(id, core::EventHandler::Bind<&Page::OnReward>(this));
//     events.Unsubscribe(id, core::EventHandler::Bind<&Page::OnReward>(this));
//
// The member function takes (void* sender, A& e) where A is BaseEventArgs
// or a type derived from it; with a derived A the handler checks the
// argument's type on each call and raises CoreException on a mismatch.
// A free function binds the same way without an object. A handler made
// from a std::function (a lambda) is equal only to its own copies.
//
// A bound handler holds a plain pointer to its object: the subscriber
// unsubscribes before it goes away.
class EventHandler {
public:
    using Function = std::function<void(void* sender, BaseEventArgs& e)>;

    // An absent handler; Subscribe and Unsubscribe refuse it.
    EventHandler() = default;

    // Absent when object is null.
    template <auto Method>
    static EventHandler Bind(typename detail::HandlerSignature<decltype(Method)>::Object* object) {
        static_assert(std::is_member_function_pointer_v<decltype(Method)>,
                      "Bind<&Type::Method>(object) takes a member function");
        EventHandler handler;
        if (object != nullptr) {
            handler.m_Object = const_cast<void*>(static_cast<const void*>(object));
            handler.m_Identity = &IdentityOf<Method>;
            handler.m_Invoke = &InvokeMethod<Method>;
        }
        return handler;
    }

    template <auto FreeFunction> static EventHandler Bind() {
        static_assert(std::is_pointer_v<decltype(FreeFunction)> &&
                          std::is_function_v<std::remove_pointer_t<decltype(FreeFunction)>>,
                      "Bind<&Function>() takes a free function");
        EventHandler handler;
        handler.m_Identity = &IdentityOf<FreeFunction>;
        handler.m_Invoke = &InvokeFunction<FreeFunction>;
        return handler;
    }

    // Absent when function is empty.
    static EventHandler FromFunction(Function function);

    bool IsValid() const noexcept { return m_Invoke != nullptr; }
    explicit operator bool() const noexcept { return IsValid(); }

    // Raises CoreException when the handler is absent.
    void operator()(void* sender, BaseEventArgs& e) const;

    friend bool operator==(const EventHandler& a, const EventHandler& b) noexcept {
        return a.m_Object == b.m_Object && a.m_Identity == b.m_Identity;
    }

private:
    using Invoker = void (*)(const EventHandler& self, void* sender, BaseEventArgs& e);

    // One address per bound function, shared by every translation unit;
    // unlike the address of a generated call stub it can not be merged
    // with another by the linker.
    template <auto Bound> static constexpr char IdentityOf = 0;

    template <class A> static A& ArgsAs(BaseEventArgs& e) {
        static_assert(std::is_base_of_v<BaseEventArgs, std::remove_const_t<A>>,
                      "an event handler takes BaseEventArgs or a type derived from it");
        if constexpr (std::is_same_v<std::remove_const_t<A>, BaseEventArgs>) {
            return e;
        } else {
            auto* typed = dynamic_cast<A*>(&e);
            if (typed == nullptr) {
                ThrowArgsMismatch(typeid(A), e);
            }
            return *typed;
        }
    }

    template <auto Method> static void InvokeMethod(const EventHandler& self, void* sender, BaseEventArgs& e) {
        using Signature = detail::HandlerSignature<decltype(Method)>;
        auto* object = static_cast<typename Signature::Object*>(self.m_Object);
        (object->*Method)(sender, ArgsAs<typename Signature::Args>(e));
    }

    template <auto FreeFunction> static void InvokeFunction(const EventHandler&, void* sender, BaseEventArgs& e) {
        using Signature = detail::HandlerSignature<decltype(FreeFunction)>;
        FreeFunction(sender, ArgsAs<typename Signature::Args>(e));
    }

    [[noreturn]] static void ThrowArgsMismatch(std::type_index expected, const BaseEventArgs& e);

    void* m_Object = nullptr;
    const void* m_Identity = nullptr;
    Invoker m_Invoke = nullptr;
    std::shared_ptr<const Function> m_Function;
};

} // namespace core
