#pragma once

#include <cstdint>
#include <string>

#include "engine/scene_behaviour.h"

namespace TamsuFramework::Runtime {
class EventComponent;
class ProcedureComponent;
namespace Component {
class AudioComponent;
class DataComponent;
class ObjectPoolComponent;
class ResourceComponent;
class UIComponent;
} // namespace Component
} // namespace TamsuFramework::Runtime

// The game's service holder: every framework component the game uses,
// cached once by InitializeComponent from the framework registry. Reading
// a service that was not found raises an error that names it, instead of
// handing out a null to crash on later.
class GameEntry : public engine::SceneBehaviour {
public:
    static TamsuFramework::Runtime::Component::ResourceComponent& Res();
    static TamsuFramework::Runtime::Component::DataComponent& Data();
    static TamsuFramework::Runtime::Component::UIComponent& UI();
    static TamsuFramework::Runtime::Component::AudioComponent& Audio();
    static TamsuFramework::Runtime::Component::ObjectPoolComponent& ObjectPool();
    static TamsuFramework::Runtime::ProcedureComponent& Procedure();
    static TamsuFramework::Runtime::EventComponent& Event();

    // Whether InitializeComponent found the service (for code that may run
    // before the launch, such as a screen refresh).
    static bool HasUI();

    // Fetches the components in the order Res, UI, Procedure, Audio,
    // ObjectPool, Event, Data; logs every one it cannot find.
    static void InitializeComponent();
    // Forgets every service (tests).
    static void ResetForTests();

    // The two game operations below belong to the saved state, which lives
    // in the game layer above this one; the game hands them over at start-up
    // through InstallGameOperations. A call before that raises an error that
    // names the operation.
    struct GameOperations {
        void (*saveModelData)() = nullptr;
        std::int64_t (*buildRewardXiuweiByMinute)(int minute) = nullptr;
    };
    static void InstallGameOperations(const GameOperations& operations);

    // Writes the four saved records and flushes the store.
    static void SaveModelData();
    // The idle income of `minute` minutes: minute × L0 × G0 × 60 at 64-bit
    // width, saturating instead of overflowing.
    static std::int64_t GetBuildRewardXiuweiByMinute(int minute);

    void ReadFields(engine::FieldReader& fields) override;

private:
    std::string m_DebugConsoleRoot;
};
