#pragma once

// Registers the behaviour types of the home screen and of the screens it
// leads to with the scene loader: "PageMain", "RealmItem", "BurstEffect",
// "GlowPulse", "PageBuild", "BuildUpgradeItem", "PageRigui",
// "PageDujieWindow" and "PageDujie". Safe to call more than once.
void RegisterHomeScreen();
