#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Every flag of the executable, parsed once at the top of main.
struct AppOptions {
    bool headless = false;
    std::int64_t frames = -1; // -1: until the game quits
    std::string dataDir;      // empty: the platform's preference folder
    std::string assets;       // the asset package folder
    std::optional<std::uint32_t> seed;
    std::string firstScene = "Launch";
    std::string screenshotDir;              // empty: no screenshots
    std::vector<std::int64_t> screenshotAt; // frames, counted from 1
    std::string font;                       // empty: the Debian CJK font
    std::string sdkProfile = "accept";      // a built-in profile name or a JSON file
    std::string script;                     // headless actions, one a line
    std::string renderer = "auto";          // auto, gpu or software
    int windowWidth = 540;
    int windowHeight = 960;
};

enum class ParseOutcome { Run, ExitOk, ExitUsage };

// Parses argv; --help and --version print and ask for exit 0, bad usage
// prints the reason and asks for exit 2.
ParseOutcome ParseOptions(int argc, char** argv, AppOptions& options);
