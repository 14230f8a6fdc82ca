#pragma once

#include <string>

// A launch or sign-in step failed: the player is told what failed and the
// game quits on confirmation. With the message page at hand it is a box of
// the game; before any page exists, a native message box in the window and
// one line on stderr in the headless run. The exit status becomes 1.
void ReportFatal(const std::string& title, const std::string& text);

// Whether ReportFatal ran (the process then exits with status 1).
bool FatalErrorReported();
void ResetFatalErrorForTests();
