#pragma once

// The load and save of the four saved records as one unit.
class SavedState {
public:
    // Loads BuildData, ChallengeData, PlayerData, RiguiData in that order
    // (the idle record last, since the offline reward reads the others).
    // Raises SavedStateError for a damaged value; the state then stays
    // unloaded and nothing will be saved over it.
    static void Load();
    // Whether a load completed: saves before that are refused, so a partial
    // or missing load is never written over the stored progress.
    static bool IsLoaded();
    static void ResetForTests();

    // Writes the four records and flushes the store; false when refused or
    // when the store rejected the write (its changes stay pending).
    static bool Save();
};
