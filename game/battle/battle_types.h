#pragma once

// Registers the battle's behaviours (the fighters, the sword, the animator
// they pose with), the challenge screen and the battle procedure for the scene files.
void RegisterBattleTypes();
