#pragma once

// Hands GameEntry the two operations it offers on behalf of the saved state:
// SaveModelData (the save of the four records and the flush) and
// GetBuildRewardXiuweiByMinute (the idle income of a number of minutes).
// RegisterGameTypes calls it at start-up; installing again is harmless.
// It sits with the flow, not the saved state: a failed save is told
// through the toast and the fatal box, and the state knows no screen.
void InstallGameEntryOperations();
