#pragma once

// The screens the home screen leads to that live in other folders. Each
// request opens its screen on the middle layer; a screen that is not part
// of the build yet is only logged and counted, so a button bound to it
// never opens a page that does not exist.
enum class HomeDestination { Build, Challenge, Rigui, DujieWindow };

void RequestHomeDestination(HomeDestination destination);
// The tribulation gate's way into the tribulation window.
void RequestTribulationWindow();

// How often each destination was requested since the last reset (tests).
int HomeDestinationRequests(HomeDestination destination);
void ResetHomeDestinationRequestsForTests();
