#pragma once

#include <string>

#include "engine/prefs/preference_store.h"

// What the player is told of a failed save: the reason in plain words,
// never the store's own text (that goes to the log). A failing streak is
// shown once as a toast while playing; the save at quit that fails is a box
// and the run ends with status 1, since that progress is lost.
std::string SaveFailureReason(engine::SaveFailureKind kind);

// GameEntry::SaveModelData: the save of the four records, told as above.
void SaveAndReport();

// Whether the last save failed (a toast has told the player so).
bool SaveFailing();
void ResetSaveReportForTests();
