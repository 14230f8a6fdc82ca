#pragma once

// Registers the resource component's behaviour type ("ResourceComponent")
// with the scene loader's type table. Called from the framework's type
// registration at start-up.
void RegisterResourceTypes();
