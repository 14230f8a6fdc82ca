/*
 * Opens the page that belongs to a HomeDestination on the middle layer and counts the requests for
 * each destination. RequestHomeDestination is the common path, and RequestTribulationWindow is a
 * shorthand for one of its cases. The count and the log line come before the check for a screen
 * manager, so a request is recorded even when no page can be opened.
 */
#include "game/screens/home_navigation.h"

#include <array>
#include <cstddef>

#include "framework/log.h"
#include "framework/ui/ui_component.h"
#include "game/screens/page_build.h"
#include "game/screens/page_challenge.h"
#include "game/screens/page_dujie_window.h"
#include "game/screens/page_rigui.h"
#include "game_services/game_entry.h"

namespace {

std::array<int, 4>& Requests() {
    // Zeroed on first use and kept for the rest of the run. The enum's value is the index and
    // operator[] does not check it, so a new destination needs a larger array.
    static std::array<int, 4> requests{};
    return requests;
}

const char* RequestLine(HomeDestination destination) {
    switch (destination) {
    case HomeDestination::Build:
        return "建筑界面请求";
    case HomeDestination::Challenge:
        return "挑战界面请求";
    case HomeDestination::Rigui:
        return "日归界面请求";
    case HomeDestination::DujieWindow:
        return "渡劫窗口请求";
    }
    return "界面请求";
}

} // namespace

void RequestHomeDestination(HomeDestination destination) {
    ++Requests()[static_cast<std::size_t>(destination)];
    Log::Info(RequestLine(destination));
    if (!GameEntry::HasUI()) {
        Log::Error("no screen manager to open the requested page");
        return;
    }
    switch (destination) {
    case HomeDestination::Build:
        GameEntry::UI().OpenUI<PageBuild>(UILayerType::Middle);
        break;
    case HomeDestination::Challenge:
        GameEntry::UI().OpenUI<PageChallenge>(UILayerType::Middle);
        break;
    case HomeDestination::Rigui:
        GameEntry::UI().OpenUI<PageRigui>(UILayerType::Middle);
        break;
    case HomeDestination::DujieWindow:
        GameEntry::UI().OpenUI<PageDujieWindow>(UILayerType::Middle);
        break;
    }
}

void RequestTribulationWindow() {
    RequestHomeDestination(HomeDestination::DujieWindow);
}

int HomeDestinationRequests(HomeDestination destination) {
    return Requests()[static_cast<std::size_t>(destination)];
}

void ResetHomeDestinationRequestsForTests() {
    Requests().fill(0);
}
