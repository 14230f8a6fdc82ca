#pragma once

// The screens the home screen leads to that live in other folders. Each
// request is logged and counted, and opens its screen on the middle layer.
enum class HomeDestination { Build, Challenge, Rigui, DujieWindow };

void RequestHomeDestination(HomeDestination destination);
// The tribulation gate's way into the tribulation window.
void RequestTribulationWindow();

// How often each destination was requested since the last reset (tests).
int HomeDestinationRequests(HomeDestination destination);
void ResetHomeDestinationRequestsForTests();
