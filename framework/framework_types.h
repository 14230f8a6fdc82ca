#pragma once

// Registers every behaviour type of the framework (and of the engine below
// it) with the scene loader's type table. Call once at start-up.
void RegisterFrameworkTypes();
