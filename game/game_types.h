#pragma once

// Registers every behaviour and procedure type the scenes and templates
// may name: the engine's widgets, the framework's components and the
// game's own. Call once at start-up.
void RegisterGameTypes();
