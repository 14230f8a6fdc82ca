#include "app/options.h"

#include <iostream>

#include <CLI/CLI.hpp>

ParseOutcome ParseOptions(int argc, char** argv, AppOptions& options) {
    CLI::App cli{"xiuxian: an idle cultivation game"};
    cli.set_version_flag("--version", std::string("xiuxian ") + XIUXIAN_VERSION);
    options.assets = XIUXIAN_DEFAULT_ASSETS;

    cli.add_flag("--headless", options.headless, "Run without a window on a virtual clock, as fast as possible");
    cli.add_option("--frames", options.frames, "Stop after this many frames")->check(CLI::NonNegativeNumber);
    cli.add_option("--data-dir", options.dataDir, "Folder of the saved game (default: the user's data folder)");
    cli.add_option("--assets", options.assets, "Folder of the asset package")->check(CLI::ExistingDirectory);
    cli.add_option("--seed", options.seed, "Seed of the random numbers, to replay a run");
    cli.add_option("--scene", options.firstScene, "First scene to load")->capture_default_str();

    try {
        cli.parse(argc, argv);
    } catch (const CLI::Success& e) {
        cli.exit(e);
        return ParseOutcome::ExitOk;
    } catch (const CLI::ParseError& e) {
        cli.exit(e);
        return ParseOutcome::ExitUsage;
    }
    return ParseOutcome::Run;
}
