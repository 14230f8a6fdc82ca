/*
 * Tests how framework components are registered and looked up, and how the base component applies
 * its settings and drives the core. Adding a component to a scene object registers it, and
 * GameEntry then finds it by exact type or by name. The base component tests load small JSON
 * scenes and read the effects back from the runtime's application and time objects. Registry and
 * module state is reached through static calls, so tests that repeat a setup reset it.
 */
#include <cmath>

#include "corelib/settings.h"
#include "engine/scene_loader.h"
#include "framework/base_component.h"
#include "framework/event_component.h"
#include "framework/object_pool_component.h"
#include "framework/tamsu_framework_component.h"
#include "tests/support/framework_fixture.h"

using TamsuFramework::Runtime::BaseComponent;
using TamsuFramework::Runtime::EventComponent;
using TamsuFramework::Runtime::GameEntry;
using TamsuFramework::Runtime::Component::ObjectPoolComponent;
using TamsuFramework::Runtime::Component::TamsuFrameworkComponent;

namespace {

class RegistryTest : public testsupport::FrameworkTest {};

TEST_F(RegistryTest, ComponentsRegisterUnderTheirExactType) {
    auto* pool = Scenes().CreateObject("Pool")->AddBehaviour<ObjectPoolComponent>();
    auto* events = Scenes().CreateObject("Event")->AddBehaviour<EventComponent>();
    EXPECT_EQ(GameEntry::GetComponent<ObjectPoolComponent>(), pool);
    EXPECT_EQ(GameEntry::GetComponent<EventComponent>(), events);
    EXPECT_EQ(GameEntry::GetComponent<TamsuFrameworkComponent>(), nullptr) << "keys are exact types";
    EXPECT_EQ(GameEntry::GetComponent<BaseComponent>(), nullptr);
    // The string lookup takes the full dotted name as well as the bare class name used on the next
    // line.
    EXPECT_EQ(GameEntry::GetComponent("TamsuFramework.Runtime.Component.ObjectPoolComponent"), pool);
    EXPECT_EQ(GameEntry::GetComponent("EventComponent"), events);
    EXPECT_EQ(GameEntry::GetComponent("Nothing"), nullptr);
}

TEST_F(RegistryTest, ADuplicateIsRefusedAndTheFirstStays) {
    auto* first = Scenes().CreateObject("A")->AddBehaviour<ObjectPoolComponent>();
    // The second component is still attached to its object; what fails is its registration, so the
    // lookup keeps giving the first.
    Scenes().CreateObject("B")->AddBehaviour<ObjectPoolComponent>();
    EXPECT_EQ(GameEntry::GetComponent<ObjectPoolComponent>(), first);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "当前注册的TamsuFrameworkCoponent:'TamsuFramework.Runtime.Component.ObjectPoolComponent'"
                             "已经存, 请勿重复注册!."));
}

TEST_F(RegistryTest, AnAbsentComponentIsRefused) {
    GameEntry::RegisterComponent(nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "当前注册的TamsuFrameworkCoponent无效, 请检查是否挂载好节点。"));
}

TEST_F(RegistryTest, ADestroyedComponentReadsAsNull) {
    auto* pool = Scenes().CreateObject("Pool")->AddBehaviour<ObjectPoolComponent>();
    pool->GetObject().Destroy();
    // The lookups are made after a full frame has followed the Destroy call, and both the typed
    // and the named one must give null, not a stale pointer.
    RunFrames(1);
    EXPECT_EQ(GameEntry::GetComponent<ObjectPoolComponent>(), nullptr);
    EXPECT_EQ(GameEntry::GetComponent("ObjectPoolComponent"), nullptr);
}

class BaseComponentTest : public testsupport::FrameworkTest {
protected:
    BaseComponent* MakeBase(const char* fields = "{}") {
        std::string text =
            std::string(R"({"objects": [{"name": "Base", "behaviours": [{"type": "BaseComponent", "fields": )") +
            fields + "}]}]}";
        // Additive loading keeps the earlier scene, so two base components can exist at once. The
        // search runs in the scene just loaded and thus returns the new component even when
        // another one is registered.
        engine::Scene& scene =
            engine::SceneLoader::LoadText(Scenes(), text, "Launch", "Launch.json", engine::SceneLoadMode::Additive);
        return scene.Find("Base")->GetBehaviour<BaseComponent>();
    }
};

TEST_F(BaseComponentTest, WakeAppliesTheRunSettings) {
    struct Case {
        float reportedDpi;
        float coreDpi;
    };
    // Zero, negative and NaN readings fall back to 96, while 144 passes through. NaN needs its own
    // case because it compares false with every number, so a check for values of zero or less
    // would let it pass.
    for (Case c : {Case{0, 96}, Case{-3, 96}, Case{std::nanf(""), 96}, Case{144, 144}}) {
        // A new runtime and an empty registry let each case wake its base component as the first
        // one, not as a duplicate.
        runtime = std::make_unique<engine::Runtime>();
        GameEntry::ResetForTests();
        runtime->GetApplication().SetScreenDpi(c.reportedDpi);
        BaseComponent* base = MakeBase(R"({"m_FrameRate": 45, "m_GameSpeed": 2, "m_NeverSleep": false})");
        EXPECT_EQ(core::Settings::ScreenDpi(), c.coreDpi);
        EXPECT_EQ(runtime->GetApplication().TargetFrameRate(), 45);
        EXPECT_EQ(runtime->GetTime().TimeScale(), 2.0f);
        EXPECT_EQ(runtime->GetApplication().ScreenSleepTimeout(), engine::SleepTimeout::SystemSetting);
        EXPECT_FALSE(base->EditorResourceMode());
    }
}

TEST_F(BaseComponentTest, GameSpeedPauseAndResume) {
    BaseComponent* base = MakeBase();
    // A negative speed is clamped to zero, and zero counts as paused.
    base->SetGameSpeed(-1);
    EXPECT_EQ(base->GameSpeed(), 0.0f);
    EXPECT_EQ(runtime->GetTime().TimeScale(), 0.0f);
    EXPECT_TRUE(base->IsGamePaused());

    base->SetGameSpeed(1.5f);
    base->PauseGame();
    // The second pause must not store the current speed, by now 0, over the remembered 1.5.
    base->PauseGame();
    EXPECT_TRUE(base->IsGamePaused());
    base->ResumeGame();
    EXPECT_EQ(base->GameSpeed(), 1.5f) << "the speed from before the first pause";
    base->ResumeGame();
    EXPECT_EQ(base->GameSpeed(), 1.5f);

    // This pause remembers 1.5. The reset then sets the speed to 1, and setting 0 directly pauses
    // without storing that 1, so the resume goes back to 1.5.
    base->PauseGame();
    base->ResetNormalGameSpeed();
    EXPECT_TRUE(base->IsNormalGameSpeed());
    EXPECT_EQ(runtime->GetTime().TimeScale(), 1.0f);
    base->SetGameSpeed(0);
    base->ResumeGame();
    EXPECT_EQ(base->GameSpeed(), 1.5f) << "reset left the remembered speed alone";
}

class CountingModule : public core::CoreModule {
public:
    // The core holds the module, so the count is static to be readable from the test; it survives
    // between tests and is zeroed before use.
    static inline int updates = 0;
    int UpdateOrder() const noexcept override { return 5; }
    void Update(float, float) override { ++updates; }
    void Shutdown() override {}
};

TEST_F(BaseComponentTest, OnlyTheRegisteredInstanceDrivesTheCore) {
    CountingModule::updates = 0;
    // Asking for the module puts it into the core before any frame runs.
    core::CoreEntry::GetModule<CountingModule>();
    MakeBase(R"({"m_FrameRate": 30})");
    BaseComponent* second = MakeBase(R"({"m_FrameRate": 20})");
    EXPECT_NE(GameEntry::GetComponent<BaseComponent>(), second);
    EXPECT_EQ(runtime->GetApplication().TargetFrameRate(), 20) << "the duplicate still applies its settings";
    // Two base components are alive during these three frames; if both drove the core, the count
    // would be 6.
    RunFrames(3);
    EXPECT_EQ(CountingModule::updates, 3) << "one core update a frame";
}

} // namespace
