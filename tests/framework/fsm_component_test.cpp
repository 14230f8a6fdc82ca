/*
 * Checks that a component holding state machines keys them by owner type plus an optional name.
 * The two lamp states append to the trace of the Lamp that owns their machine, reached through
 * Owner(), so the test reads the transitions back from the owner. Control runs from CreateFsm to
 * Start, then through the frames that drive updates, and ends with DestroyFsm.
 */
#include <memory>
#include <string>
#include <vector>

#include "corelib/fsm.h"
#include "corelib/fsm_state.h"
#include "engine/scene_loader.h"
#include "framework/fsm_component.h"
#include "tests/support/framework_fixture.h"

using TamsuFramework::Runtime::FsmComponent;
using TamsuFramework::Runtime::GameEntry;

namespace {

// A lamp that a machine of the component switches on after its first
// update and off again after its second.
struct Lamp {
    std::vector<std::string> trace;
};

class LampOn;
class LampOff final : public core::FsmState {
protected:
    void OnEnter(core::Fsm& fsm) override { static_cast<Lamp*>(fsm.Owner())->trace.push_back("off"); }
    void OnUpdate(core::Fsm& fsm, float, float) override { ChangeState<LampOn>(fsm); }
};
class LampOn final : public core::FsmState {
protected:
    // LampOn overrides no OnUpdate, so a machine that reaches it stays there until it is
    // destroyed.
    void OnEnter(core::Fsm& fsm) override { static_cast<Lamp*>(fsm.Owner())->trace.push_back("on"); }
    void OnLeave(core::Fsm& fsm, bool isShutdown) override {
        static_cast<Lamp*>(fsm.Owner())->trace.push_back(isShutdown ? "gone" : "leave");
    }
};

std::vector<std::unique_ptr<core::FsmState>> LampStates() {
    std::vector<std::unique_ptr<core::FsmState>> states;
    states.push_back(std::make_unique<LampOff>());
    states.push_back(std::make_unique<LampOn>());
    return states;
}

class FsmComponentTest : public testsupport::FrameworkTest {
protected:
    FsmComponent& Load() {
        engine::SceneLoader::LoadText(Scenes(), R"({"objects": [{"name": "Framework", "children": [
            {"name": "Base", "behaviours": [{"type": "BaseComponent"}]},
            {"name": "Fsm", "behaviours": [{"type": "FsmComponent"}]}]}]})",
                                      "Launch", "Launch.json", engine::SceneLoadMode::Single);
        return *GameEntry::GetComponent<FsmComponent>();
    }
};

TEST_F(FsmComponentTest, MachinesAreMadeFoundAndDestroyedByTheirOwnersType) {
    FsmComponent& fsms = Load();
    // The states write through a raw owner pointer, so both lamps have to outlive their machines;
    // the test destroys the machines before the lamps go out of scope.
    Lamp hall;
    Lamp porch;
    core::Fsm* hallFsm = fsms.CreateFsm(&hall, LampStates());
    core::Fsm* porchFsm = fsms.CreateFsm(&porch, "porch", LampStates());
    EXPECT_EQ(fsms.Count(), 2);
    EXPECT_TRUE(fsms.HasFsm<Lamp>());
    EXPECT_TRUE(fsms.HasFsm<Lamp>("porch"));
    EXPECT_FALSE(fsms.HasFsm<Lamp>("garden"));
    EXPECT_EQ(fsms.GetFsm<Lamp>(), hallFsm);
    EXPECT_EQ(fsms.GetFsm<Lamp>("porch"), porchFsm);
    EXPECT_EQ(fsms.GetFsm<LampOn>("porch"), nullptr) << "the owner's type is part of the key";
    EXPECT_THROW(fsms.CreateFsm(&porch, "porch", LampStates()), std::exception);

    porchFsm->Start<LampOff>();
    // Start has already recorded "off"; the first update switches to LampOn and the second adds
    // nothing.
    RunFrames(2);
    EXPECT_EQ(porch.trace, (std::vector<std::string>{"off", "on"}));
    EXPECT_TRUE(hall.trace.empty()) << "a machine runs only once started";

    EXPECT_TRUE(fsms.DestroyFsm<Lamp>("porch"));
    EXPECT_FALSE(fsms.DestroyFsm<Lamp>("porch"));
    // The isShutdown flag tells the two exits apart: destroying the machine gives "gone", a change
    // of state would give "leave".
    EXPECT_EQ(porch.trace.back(), "gone");
    EXPECT_TRUE(fsms.DestroyFsm<Lamp>());
    EXPECT_EQ(fsms.Count(), 0);
}

} // namespace
