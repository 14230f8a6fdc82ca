/*
 * Checks the three things callers rely on in a handler: equality, validity and the argument type
 * check. Equality is what lets a subscriber be found again later from a freshly built handler, so
 * it has to follow the bound object and operation and not the handler instance. The calls here go
 * straight to the handler with no event manager involved, so the tests release the arguments
 * themselves.
 */
#include "corelib/event_handler.h"

#include <gtest/gtest.h>

#include "corelib/core_exception.h"
#include "tests/corelib/probes.h"

namespace core::test {
namespace {

struct Receiver {
    void OnEvent(void*, BaseEventArgs&) { ++Calls; }
    void OnOther(void*, BaseEventArgs&) { ++Calls; }
    // Takes the derived argument type, so the handler built from it must check each event before
    // the call.
    void OnTyped(void*, ArgsA& e) { LastPayload = e.Payload; }
    void OnConst(void*, const BaseEventArgs&) const {}

    int Calls = 0;
    int LastPayload = 0;
};

void FreeHandler(void*, BaseEventArgs&) {}
void OtherFreeHandler(void*, BaseEventArgs&) {}

using EventHandlerTest = CoreTest;

TEST_F(EventHandlerTest, EqualWhenBoundToTheSameObjectAndOperation) {
    Receiver first;
    Receiver second;
    // A function object has no object and method to compare. Equality therefore comes from
    // copying: a copy equals its source, while two separate FromFunction calls differ even when
    // their lambdas read the same.
    const EventHandler lambda = EventHandler::FromFunction([](void*, BaseEventArgs&) {});
    const EventHandler lambdaCopy = lambda;

    const struct {
        const char* name;
        EventHandler left;
        EventHandler right;
        bool equal;
    } cases[] = {
        {"same object, same method", EventHandler::Bind<&Receiver::OnEvent>(&first),
         EventHandler::Bind<&Receiver::OnEvent>(&first), true},
        {"other object", EventHandler::Bind<&Receiver::OnEvent>(&first),
         EventHandler::Bind<&Receiver::OnEvent>(&second), false},
        {"other method", EventHandler::Bind<&Receiver::OnEvent>(&first), EventHandler::Bind<&Receiver::OnOther>(&first),
         false},
        {"const method", EventHandler::Bind<&Receiver::OnConst>(&first), EventHandler::Bind<&Receiver::OnConst>(&first),
         true},
        {"same free function", EventHandler::Bind<&FreeHandler>(), EventHandler::Bind<&FreeHandler>(), true},
        {"other free function", EventHandler::Bind<&FreeHandler>(), EventHandler::Bind<&OtherFreeHandler>(), false},
        {"copied lambda", lambda, lambdaCopy, true},
        {"two lambdas", EventHandler::FromFunction([](void*, BaseEventArgs&) {}),
         EventHandler::FromFunction([](void*, BaseEventArgs&) {}), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.left == c.right, c.equal) << c.name;
    }
}

TEST_F(EventHandlerTest, AbsentWhenBoundToNothing) {
    EXPECT_FALSE(EventHandler().IsValid());
    // Binding a method to a null object gives an absent handler, which can be detected with
    // IsValid before it is called.
    EXPECT_FALSE(EventHandler::Bind<&Receiver::OnEvent>(nullptr).IsValid());
    EXPECT_FALSE(EventHandler::FromFunction(nullptr).IsValid());
}

TEST_F(EventHandlerTest, TypedHandlerChecksTheArgumentType) {
    Receiver receiver;
    const EventHandler handler = EventHandler::Bind<&Receiver::OnTyped>(&receiver);

    ArgsA* matching = ArgsA::Create(4);
    handler(nullptr, *matching);
    EXPECT_EQ(receiver.LastPayload, 4);

    ArgsB* other = ArgsB::Create(5);
    // The mismatch is found when the handler is called, not when it is bound. The '2' is the
    // event's id; the payload is 5. The expected type names come from TypeName, so the test does
    // not depend on how the compiler spells them.
    EXPECT_EQ(CoreErrorOf([&] { handler(nullptr, *other); }), "Event '2' carries '" + TypeName(typeid(ArgsB)) +
                                                                  "' but its handler takes '" +
                                                                  TypeName(typeid(ArgsA)) + "'.");

    ReferencePool::Release(matching);
    ReferencePool::Release(other);
}

} // namespace
} // namespace core::test
