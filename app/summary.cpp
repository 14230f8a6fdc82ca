/*
 * Collects where the run ended into one JSON object and returns it as text. The current procedure
 * and the open pages are reported for every run; the player's values follow only once the saved
 * state is loaded. All of it is read from static components and singletons, which is why the
 * runtime parameter has no name. main calls it after the loop ends and before Shutdown.
 */
#include "app/summary.h"

#include <nlohmann/json.hpp>

#include "engine/runtime.h"
#include "framework/procedure_component.h"
#include "framework/type_names.h"
#include "framework/ui/ui_component.h"
#include "game/state/build_data.h"
#include "game/state/challenge_data.h"
#include "game/state/player_data.h"
#include "game/state/rigui_data.h"
#include "game/state/saved_state.h"
#include "game_services/game_entry.h"

std::string RunSummaryJson(engine::Runtime&) {
    using TamsuFramework::Runtime::Component::UIComponent;
    // The ordered type writes the keys in the order they are added here.
    nlohmann::ordered_json summary;
    std::string procedure;
    try {
        // With no current procedure the name stays an empty string, and the key is still written.
        if (ProcedureState* current = GameEntry::Procedure().CurrentProcedure()) {
            procedure = TamsuFramework::ShortTypeName(typeid(*current));
        }
    } catch (const std::exception&) {
        // The launch never cached the services: no procedure to name.
    }
    summary["procedure"] = procedure;
    nlohmann::ordered_json pages = nlohmann::ordered_json::array();
    for (const auto* layer : {&UIComponent::_BottomOri, &UIComponent::_MiddleOri, &UIComponent::_TopOri}) {
        engine::SceneObject* root = layer->Get();
        // A layer with no root object adds nothing.
        for (std::size_t i = 0; root != nullptr && i < root->ChildCount(); ++i) {
            engine::SceneObject* child = root->Child(i);
            // Children that are not pages, or are switched off, are left out: a hidden page
            // between two open ones leaves just those two.
            if (auto* page = child->GetBehaviour<UIBase>(); page != nullptr && child->ActiveSelf()) {
                pages.push_back(page->TypeName());
            }
        }
    }
    summary["pages"] = pages;
    // Before the saved state has loaded its records hold no saved values.
    summary["loaded"] = SavedState::IsLoaded();
    if (!SavedState::IsLoaded()) {
        return summary.dump();
    }
    summary["level"] = PlayerData::Instance().level;
    summary["xiuwei"] = PlayerData::Instance().xiuwei;
    nlohmann::ordered_json buildings = nlohmann::ordered_json::object();
    for (const auto& [building, item] : BuildData::Instance().buildMap) {
        // JSON keys are text, so building 3 at level 2 becomes "3":2. An entry without an item
        // counts as level 0.
        buildings[std::to_string(building)] = item ? item->level : 0;
    }
    summary["buildings"] = buildings;
    summary["tier"] = ChallengeData::Instance().TierNumber;
    const RiguiData& rigui = RiguiData::Instance();
    summary["quickIdleTime"] = rigui.quickIdleTime.ToString();
    summary["remainIdleTime"] = rigui.remainIdleTime.ToString();
    summary["lastQuitTime"] = rigui.lastQuitTime.ToString();
    summary["remainAdNumber"] = rigui.remainAdNumber;
    return summary.dump();
}
