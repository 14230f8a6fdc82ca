#pragma once

#include "corelib/core_entry.h"
#include "framework/framework_types.h"
#include "framework/game_entry.h"
#include "tests/support/runtime_fixture.h"

namespace testsupport {

// A fresh engine, an empty component registry and a fresh core package for
// each test; the framework's behaviour types registered.
class FrameworkTest : public RuntimeTest {
protected:
    FrameworkTest() {
        TamsuFramework::Runtime::GameEntry::ResetForTests();
        RegisterFrameworkTypes();
    }
    ~FrameworkTest() override {
        runtime.reset();
        core::CoreEntry::Shutdown();
        TamsuFramework::Runtime::GameEntry::ResetForTests();
    }
};

} // namespace testsupport
