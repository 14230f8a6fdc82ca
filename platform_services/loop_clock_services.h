#pragma once

namespace engine {
class Runtime;
}

// The headless run plays on a virtual clock, faster than real time: the
// service stand-ins then answer by that clock too, on the main thread at
// the loop's input step, so a run's outcome never depends on the machine's
// speed.
void InstallLoopClockServices(engine::Runtime& runtime);
