#pragma once

// Registers the behaviour types of the home screen with the scene loader:
// "PageMain", "RealmItem", "BurstEffect" and "GlowPulse". Safe to call more
// than once.
void RegisterHomeScreen();
