#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/behaviour_types.h"
#include "engine/input/collider.h"
#include "engine/input/headless_input.h"
#include "engine/scene_loader.h"
#include "engine/scene_object.h"
#include "engine/task.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_types.h"
#include "framework/resource/resource_component.h"
#include "framework/ui/ui_component.h"
#include "game/battle/battle_types.h"
#include "game/screens/home_screen_types.h"
#include "game/screens/message_pages.h"
#include "game/screens/page_main.h"
#include "game/screens/page_pop_message.h"
#include "game/state/build_data.h"
#include "game/state/player.h"
#include "game/state/player_data.h"
#include "game/state/pointer_click.h"
#include "game/state/saved_state.h"
#include "tests/support/game_fixture.h"

namespace hometest {

using TamsuFramework::Runtime::Component::UIComponent;

// The main game as the Game procedure leaves it: the UI root with its
// layers and the screen manager, the toast page on the top layer, the
// shipped "Game" scene loaded through the asset package, and the saved
// state of a first run. The home screen is opened by the test, after it
// has set the points and the level.
class HomeScreenTest : public testsupport::GameTest {
protected:
    explicit HomeScreenTest(bool withGameScene = true) {
        UIComponent::ResetForTests();
        engine::RegisterUiTypes();
        RegisterMessagePages();
        RegisterHomeScreen();
        RegisterBattleTypes();
        engine::BehaviourTypes::Register<engine::Collider2D>("Collider2D");
        engine::BehaviourTypes::Register<Player>("Player");
        engine::BehaviourTypes::Register<PointerClick>("PointerClick");
        LoadUiRoot();
        SavedState::ResetForTests();
        SavedState::Load();
        GameEntry::UI().OpenUI<PagePopMessage>(UILayerType::Top);
        if (withGameScene) {
            engine::Task<void> load = GameEntry::Res().LoadSceneAsync("Game", engine::SceneLoadMode::Additive);
            for (int i = 0; i < 10 && !load.IsDone(); ++i) {
                RunFrames(1);
            }
            load.Result();
        }
        log.Clear();
    }
    ~HomeScreenTest() override {
        SavedState::ResetForTests();
        UIComponent::ResetForTests();
    }

    PageMain& OpenHome(int level, std::int64_t points) {
        PlayerData::Instance().level = level;
        PlayerData::Instance().xiuwei = points;
        return *GameEntry::UI().OpenUI<PageMain>(UILayerType::Middle);
    }
    PageMain& Home() { return *GameEntry::UI().GetPanel<PageMain>(false); }

    engine::SceneObject& Part(const std::string& path) {
        engine::SceneObject* object = Home().GetObject().Find(path);
        if (object == nullptr) {
            throw std::runtime_error("PageMain has no '" + path + "'");
        }
        return *object;
    }
    const std::string& TextOf(const std::string& path) { return Part(path).GetBehaviour<engine::Text>()->GetText(); }
    void Click(const std::string& path) { Part(path).GetBehaviour<engine::Button>()->Click(); }

    // What the toast page shows now ("" before the first toast).
    std::string Toast() {
        PagePopMessage* toast = GameEntry::UI().GetPanel<PagePopMessage>(false);
        engine::Text* text = toast->GetObject().GetBehaviourInChildren<engine::Text>(engine::Inactive::Include);
        return text != nullptr ? text->GetText() : "";
    }

    engine::SceneObject& SceneObject(const std::string& name) {
        engine::SceneObject* object = Scenes().FindObject(name);
        if (object == nullptr) {
            throw std::runtime_error("no scene object '" + name + "'");
        }
        return *object;
    }

    // The figure's centre on the canvas: the world camera maps world units
    // one to one onto reference units.
    engine::Vec2 FigurePoint() { return SceneObject("Cultivator").WorldPosition(); }
    engine::HeadlessInput& Input() { return runtime->GetService<engine::HeadlessInput>(); }
    void Tap(engine::Vec2 canvasPoint) {
        Input().QueueTap(canvasPoint);
        while (!Input().Idle()) {
            RunFrames(1);
        }
        RunFrames(1);
    }
};

} // namespace hometest
