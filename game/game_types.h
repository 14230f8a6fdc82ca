#pragma once

// Registers every behaviour and procedure type the scenes and templates
// may name: the engine's widgets, the framework's components and the
// game's own, and installs the game operations GameEntry offers. Call once
// at start-up.
void RegisterGameTypes();
