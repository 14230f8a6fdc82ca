#pragma once

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <unistd.h>

#include <nlohmann/json.hpp>

namespace testsupport {

// A package folder of its own under the system's temporary folder, removed
// with everything in it when the test ends.
class TempPackage {
public:
    TempPackage() {
        static std::atomic<int> counter{0};
        root = std::filesystem::temp_directory_path() /
               ("xx_asset_package_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "package");
        folder = root / "package";
    }
    ~TempPackage() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    TempPackage(const TempPackage&) = delete;
    TempPackage& operator=(const TempPackage&) = delete;

    // Writes a file relative to the package folder (or anywhere under `root`
    // with an absolute path), creating its folders.
    std::filesystem::path Write(const std::filesystem::path& file, const std::string& content) const {
        std::filesystem::path path = file.is_absolute() ? file : folder / file;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    // An asset entry of the manifest.
    static nlohmann::json Entry(const std::string& address, const std::string& file, const std::string& kind,
                                nlohmann::json tags = nlohmann::json::array()) {
        return {{"address", address}, {"file", file}, {"kind", kind}, {"tags", std::move(tags)}};
    }
    void WriteManifest(const nlohmann::json& assets, const std::string& package = "TestPackage") const {
        Write("manifest.json", nlohmann::json{{"package", package}, {"assets", assets}}.dump(2));
    }

    std::filesystem::path root;   // holds the package folder and files outside it
    std::filesystem::path folder; // the package folder
};

} // namespace testsupport
