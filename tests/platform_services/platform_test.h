#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/settings/settings_assets.h"
#include "framework/event_component.h"
#include "sdk/common/manual_clock.h"
#include "tests/support/framework_fixture.h"

namespace testsupport {

// A framework with its event component, a manual clock for the SDKs, and
// a private assets folder for tests that author their own settings assets.
class PlatformTest : public FrameworkTest {
protected:
    PlatformTest() { events = Scenes().CreateObject("Event")->AddBehaviour<TamsuFramework::Runtime::EventComponent>(); }
    ~PlatformTest() override {
        engine::SettingsAssets::SetRoot({});
        if (!m_assets.empty()) {
            std::filesystem::remove_all(m_assets);
        }
    }

    // Switches the settings assets to an empty folder of this test's own.
    void UsePrivateAssets() {
        m_assets =
            std::filesystem::temp_directory_path() / ("xx-platform-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_assets / "resources");
        engine::SettingsAssets::SetRoot(m_assets);
    }
    void WriteAsset(const std::string& name, const std::string& text) {
        std::ofstream(m_assets / "resources" / (name + ".json")) << text;
    }

    TamsuFramework::Runtime::EventComponent* events = nullptr;
    std::shared_ptr<sdk::ManualClock> clock = std::make_shared<sdk::ManualClock>();

private:
    std::filesystem::path m_assets;
};

} // namespace testsupport
