#pragma once

// Registers the behaviour types of the message box page and the toast page
// ("PageMessage", "PagePopMessage") for their templates. Safe to call more
// than once.
void RegisterMessagePages();

// Asks the application to quit: the loop ends after the current frame (the
// window closes; a headless run records it and exits). The boxes that end
// the game pass it as their action.
void QuitApplication();
