/*
 * Binds each command-line flag to a field of AppOptions, lets CLI11 parse and check the values,
 * and turns the result into a ParseOutcome for main. Fields whose flag is absent keep the defaults
 * they had before parsing. Rules that span two flags are checked after the parse, because a CLI11
 * check sees one value at a time.
 */
#include "app/options.h"

#include <iostream>
#include <regex>

#include <CLI/CLI.hpp>

#include "engine/log.h"

namespace {

// "540x960" into width and height; the error text is CLI11's validator message.
std::string ParseWindowSize(const std::string& text, int& width, int& height) {
    // The whole text has to match, so 540x960px is refused. At most five digits a side keeps the
    // number at 99999 or less, which std::stoi can always hold in an int.
    static const std::regex pattern(R"((\d{2,5})[xX](\d{2,5}))");
    std::smatch match;
    if (!std::regex_match(text, match, pattern)) {
        return "window size must look like 540x960, not '" + text + "'";
    }
    // Both sides are written before the range check: 80x960 has the right shape, stores 80 and 960
    // and is then refused. ParseOptions answers that with ExitUsage, so main never runs with those
    // values.
    width = std::stoi(match[1].str());
    height = std::stoi(match[2].str());
    if (width < 90 || height < 160 || width > 16384 || height > 16384) {
        return "window size " + text + " is out of range (90x160 to 16384x16384)";
    }
    // An empty string tells CLI11 that the value is accepted; any other text is the error.
    return {};
}

} // namespace

ParseOutcome ParseOptions(int argc, char** argv, AppOptions& options) {
    CLI::App cli{"xiuxian: an idle cultivation game"};
    cli.set_version_flag("--version", std::string("xiuxian ") + XIUXIAN_VERSION);
    // Set before the parse so that --assets can replace it. The directory check applies to a value
    // given on the command line, not to this default.
    options.assets = XIUXIAN_DEFAULT_ASSETS;

    cli.add_flag("--headless", options.headless, "Run without a window on a virtual clock, as fast as possible");
    // The check refuses negative numbers, so the default of -1 (no limit) can only be had by
    // leaving the flag out.
    cli.add_option("--frames", options.frames, "Stop after this many frames")->check(CLI::NonNegativeNumber);
    cli.add_option("--data-dir", options.dataDir, "Folder of the saved game (default: the user's data folder)");
    cli.add_option("--assets", options.assets, "Folder of the asset package")->check(CLI::ExistingDirectory);
    cli.add_option("--seed", options.seed, "Seed of the random numbers, to replay a run");
    cli.add_option("--scene", options.firstScene, "First scene to load")->capture_default_str();
    cli.add_option("--sdk-profile", options.sdkProfile,
                   "Outcomes of the account and advert services: accept, stored, refuse, cancel, fail, slow, "
                   "no-ads, free, or a JSON profile file")
        ->capture_default_str();
    cli.add_option("--script", options.script,
                   "Actions, one a line (tap, click, wheel, drag, wait, screenshot, quit); screenshots need --headless")
        ->check(CLI::ExistingFile);
    cli.add_option("--screenshot-dir", options.screenshotDir, "Folder the screenshots are written to");
    // The list is split at the commas first, so the check sees each frame on its own and 1,0,300
    // is refused for its 0.
    cli.add_option("--screenshot-at", options.screenshotAt, "Frames to save as PNG, e.g. 1,60,300 (counted from 1)")
        ->delimiter(',')
        ->check(CLI::PositiveNumber);
    cli.add_option("--font", options.font, "Font file of the texts (default: the WenQuanYi Micro Hei font)")
        ->check(CLI::ExistingFile);
    cli.add_option("--renderer", options.renderer,
                   "How the window is drawn: gpu (accelerated renderer), software (changed areas of the window "
                   "surface) or auto (gpu unless OpenGL is a CPU rasteriser or missing)")
        ->check(CLI::IsMember({"auto", "gpu", "software"}))
        ->capture_default_str();
    // Only gives the option a string to bind to. The size reaches options through the validator,
    // which writes windowWidth and windowHeight as it checks.
    std::string windowSize;
    cli.add_option("--window-size", windowSize, "Window (or headless screen) size in pixels, e.g. 540x960")
        ->check(CLI::Validator(
            [&options](std::string& text) { return ParseWindowSize(text, options.windowWidth, options.windowHeight); },
            "WxH"));

    try {
        // Help and version requests also leave parse as exceptions. CLI::Success derives from
        // CLI::ParseError, so it has to be caught first or --help would end as a usage error.
        cli.parse(argc, argv);
    } catch (const CLI::Success& e) {
        cli.exit(e);
        return ParseOutcome::ExitOk;
    } catch (const CLI::ParseError& e) {
        // The message quotes the player's text: one line, controls escaped.
        std::cerr << engine::EscapeControls(e.what()) << "\nRun with --help for more information.\n";
        return ParseOutcome::ExitUsage;
    }
    if (!options.screenshotAt.empty() && options.screenshotDir.empty()) {
        std::cerr << "--screenshot-at needs --screenshot-dir\n";
        return ParseOutcome::ExitUsage;
    }
    return ParseOutcome::Run;
}
