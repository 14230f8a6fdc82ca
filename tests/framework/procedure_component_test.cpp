/*
 * Follows procedures through a scene loaded from JSON text: which one is entered, when it changes
 * and what a shutdown calls. ProcA stores a value in the shared owner and asks for ProcB in its
 * first update, and both append to one global trace that the tests compare in order. Load builds
 * the scene from a list of procedure names and an entrance name, which the fixture has registered
 * beforehand. A separate test sends pooled event arguments to a listener and checks that they are
 * reused.
 */
#include "corelib/procedure_manager.h"
#include "corelib/var_int.h"
#include "engine/scene_loader.h"
#include "framework/event_component.h"
#include "framework/procedure_component.h"
#include "framework/procedure_types.h"
#include "tests/support/framework_fixture.h"

using TamsuFramework::Procedure::ProcedureTypes;
using TamsuFramework::Runtime::EventComponent;
using TamsuFramework::Runtime::GameEntry;
using TamsuFramework::Runtime::ProcedureComponent;

namespace {

// The list is static because the procedures are created from registered names and get no pointer
// to the test; it outlives a test, so it has to be cleared.
std::vector<std::string>& Trace() {
    static std::vector<std::string> trace;
    return trace;
}

std::string Frame() {
    return std::to_string(engine::Runtime::Current().GetTime().FrameCount());
}

class ProcB;
class ProcA : public ProcedureState {
public:
    bool changeTwice = false;

protected:
    void OnInit(ProcedureOwner& owner) override {
        ProcedureState::OnInit(owner);
        Trace().push_back("A:init");
    }
    void OnEnter(ProcedureOwner& owner) override {
        ProcedureState::OnEnter(owner);
        Trace().push_back("A:enter@" + Frame());
        // The value lives on the owner, not in ProcA, which lets ProcB read it after ProcA has
        // been left.
        owner.SetData("HP", core::VarInt::Create(30));
    }
    void OnUpdate(ProcedureOwner& owner, float elapse, float real) override;
    void OnLeave(ProcedureOwner& owner, bool isShutdown) override {
        ProcedureState::OnLeave(owner, isShutdown);
        Trace().push_back(std::string("A:leave") + (isShutdown ? "(shutdown)" : ""));
    }
};

class ProcB : public ProcedureState {
protected:
    void OnEnter(ProcedureOwner& owner) override {
        ProcedureState::OnEnter(owner);
        auto* hp = owner.GetData<core::VarInt>("HP");
        // A missing value is traced as -1, so lost data shows up as a readable difference and not
        // as a null access.
        Trace().push_back("B:enter hp=" + std::to_string(hp ? hp->Value() : -1));
    }
    void OnLeave(ProcedureOwner& owner, bool isShutdown) override {
        ProcedureState::OnLeave(owner, isShutdown);
        Trace().push_back(std::string("B:leave") + (isShutdown ? "(shutdown)" : ""));
    }
    void OnDestroy(ProcedureOwner& owner) override {
        ProcedureState::OnDestroy(owner);
        Trace().push_back("B:destroy");
    }
};

void ProcA::OnUpdate(ProcedureOwner& owner, float elapse, float real) {
    ProcedureState::OnUpdate(owner, elapse, real);
    Trace().push_back("A:update@" + Frame());
    ChangeProcedure<ProcB>(owner);
    // By the second call the first change has already been requested in this same update, which is
    // the case the refusal test needs.
    if (changeTwice) {
        ChangeProcedure<ProcB>(owner);
    }
}

class ProcedureComponentTest : public testsupport::FrameworkTest {
protected:
    ProcedureComponentTest() {
        Trace().clear();
        ProcedureTypes::Register<ProcA>("ProcA");
        ProcedureTypes::Register<ProcB>("ProcB");
    }

    // The names argument is pasted in as a finished JSON array, while entrance is a bare name that
    // gets its quotes here.
    ProcedureComponent* Load(const std::string& names, const std::string& entrance) {
        std::string text = R"({"objects": [{"name": "Framework", "children": [
            {"name": "Base", "behaviours": [{"type": "BaseComponent"}]},
            {"name": "Event", "behaviours": [{"type": "EventComponent"}]},
            {"name": "Fsm", "behaviours": [{"type": "FsmComponent"}]},
            {"name": "Procedure", "behaviours": [{"type": "ProcedureComponent", "fields": {
                "m_AvailableProcedureTypeNames": )" +
                           names + R"(, "m_EntranceProcedureTypeName": ")" + entrance + R"("}}]}]}]})";
        engine::SceneLoader::LoadText(Scenes(), text, "Launch", "Launch.json", engine::SceneLoadMode::Single);
        return GameEntry::GetComponent<ProcedureComponent>();
    }
};

TEST_F(ProcedureComponentTest, EntranceIsEnteredAtTheEndOfTheFirstFrame) {
    ProcedureComponent* procedures = Load(R"(["ProcA", "ProcB"])", "ProcA");
    // Loading alone enters nothing; the first frame does so without an update, hence "A:enter@1"
    // followed by "A:update@2".
    RunFrames(1);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"A:init", "A:enter@1"}));
    RunFrames(1);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"A:init", "A:enter@1", "A:update@2", "A:leave", "B:enter hp=30"}));
    EXPECT_NE(procedures->GetProcedure<ProcB>(), nullptr);
    EXPECT_EQ(procedures->CurrentProcedure(), procedures->GetProcedure<ProcB>());
    // ProcB was entered during this frame's update, so its time has restarted at zero.
    EXPECT_EQ(procedures->CurrentProcedureTime(), 0.0f);
}

TEST_F(ProcedureComponentTest, SecondChangeInOneUpdateIsRefused) {
    ProcedureComponent* procedures = Load(R"(["ProcA", "ProcB"])", "ProcA");
    RunFrames(1);
    // The flag is set between the frames, after ProcA was entered and before its first update.
    dynamic_cast<ProcA*>(procedures->GetProcedure<ProcA>())->changeTwice = true;
    RunFrames(1);
    EXPECT_EQ(std::count(Trace().begin(), Trace().end(), "B:enter hp=30"), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Change procedure to 'ProcB' refused"));
}

TEST_F(ProcedureComponentTest, BadProcedureListsStartNothing) {
    struct Case {
        const char* names;
        const char* entrance;
        const char* message;
    };
    // The first case has an unknown name in the list although its entrance is valid; the second
    // has a valid list but an entrance outside it. Either one must keep all procedures from
    // starting, so even "A:init" is absent.
    for (Case c : {Case{R"(["ProcA", "Missing"])", "ProcA", "Can not find procedure type 'Missing'."},
                   Case{R"(["ProcA", "ProcB"])", "ProcC", "Entrance procedure is invalid."}}) {
        log.Clear();
        Trace().clear();
        ProcedureComponent* procedures = Load(c.names, c.entrance);
        RunFrames(2);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.message)) << c.message;
        EXPECT_EQ(procedures->CurrentProcedure(), nullptr);
        EXPECT_TRUE(Trace().empty());
        // The next case loads the same components again, so the runtime is replaced first, and
        // then the core and the component registry, both reached through static calls, are reset.
        runtime = std::make_unique<engine::Runtime>();
        core::CoreEntry::Shutdown();
        GameEntry::ResetForTests();
    }
}

TEST_F(ProcedureComponentTest, ShutdownLeavesTheCurrentProcedure) {
    Load(R"(["ProcA", "ProcB"])", "ProcA");
    RunFrames(2);
    Trace().clear();
    // Two frames have made ProcB current, so ProcA is not left a second time; it has no OnDestroy
    // of its own to trace.
    runtime->Shutdown();
    EXPECT_EQ(Trace(), (std::vector<std::string>{"B:leave(shutdown)", "B:destroy"}));
}

class PingArgs : public TamsuFramework::Event::EventArgOf<PingArgs> {
public:
    static PingArgs* Create(int value) {
        PingArgs* args = Acquire();
        // Acquire may hand back a used object, so Value is set on every Create.
        args->Value = value;
        return args;
    }
    void Clear() override { Value = 0; }
    int Value = 0;
};
class PongArgs : public TamsuFramework::Event::EventArgOf<PongArgs> {
public:
    static PongArgs* Create() { return Acquire(); }
};

struct Listener {
    std::vector<int> seen;
    void OnPing(void*, PingArgs& e) { seen.push_back(e.Value); }
};

TEST_F(ProcedureComponentTest, EventIdsAreDistinctAndArgumentsAreReused) {
    EXPECT_NE(PingArgs::EventId(), PongArgs::EventId());
    PingArgs* probe = PingArgs::Create(1);
    EXPECT_EQ(probe->Id(), PingArgs::EventId());
    // FireNow gives back the arguments it dispatches; this probe is not fired, so the test returns
    // it by hand.
    core::ReferencePool::Release(probe);

    auto* events = Scenes().CreateObject("Event")->AddBehaviour<EventComponent>();
    Listener listener;
    events->Subscribe(PingArgs::EventId(), core::EventHandler::Bind<&Listener::OnPing>(&listener));
    PingArgs* first = PingArgs::Create(7);
    events->FireNow(nullptr, first);
    PingArgs* second = PingArgs::Create(8);
    // This compares addresses and does not read through first, which no longer belongs to the test
    // once fired.
    EXPECT_EQ(first, second) << "the dispatched object went back to the pool";
    events->FireNow(nullptr, second);
    // A newly bound handler has to equal the subscribed one when method and object match; the
    // count of zero below proves that it did.
    events->Unsubscribe(PingArgs::EventId(), core::EventHandler::Bind<&Listener::OnPing>(&listener));
    EXPECT_EQ(listener.seen, (std::vector<int>{7, 8}));
    EXPECT_EQ(events->Count(PingArgs::EventId()), 0);
}

} // namespace
