#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/asset_package.h"
#include "engine/assets/asset_package_system.h"
#include "engine/runtime.h"

namespace testsupport {

// The shipped asset folder: $XIUXIAN_ASSETS, else the source tree's, so a
// test finds it from any working folder.
inline std::filesystem::path ShippedAssets() {
    const char* assets = std::getenv("XIUXIAN_ASSETS");
    return assets != nullptr && *assets != '\0' ? std::filesystem::path(assets)
                                                : std::filesystem::path(XIUXIAN_TEST_ASSETS);
}

// The shipped package made the default and initialised, as the launch
// leaves it, without the framework's resource component.
inline void InitializeShippedPackage(engine::Runtime& runtime) {
    auto& assets = runtime.GetService<engine::AssetPackageSystem>();
    assets.SetPackageRoot(ShippedAssets());
    assets.Initialize();
    engine::AssetPackage& package = assets.CreatePackage("DefaultPackage");
    assets.SetDefaultPackage(package);
    engine::AsyncOperation init = package.InitializeAsync();
    for (int frame = 0; frame < 2; ++frame) {
        runtime.RunFrame();
    }
    ASSERT_EQ(init.Status(), engine::OperationStatus::Succeeded) << init.Error();
}

} // namespace testsupport
