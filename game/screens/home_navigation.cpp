#include "game/screens/home_navigation.h"

#include <array>
#include <cstddef>

#include "framework/log.h"

namespace {

std::array<int, 4>& Requests() {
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
    // None of these screens is built yet: the request is all there is.
    Log::Info(RequestLine(destination));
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
