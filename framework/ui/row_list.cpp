/*
 * Loads templates for row lists and logs failures under the caller's name. LoadTemplate turns
 * three different failures, a missing resource component, a load that throws and an address
 * without a template, into a logged error and a null result, so FillRowList needs a single null
 * check.
 */
#include "framework/ui/row_list.h"

#include <exception>

#include "framework/game_entry.h"
#include "framework/log.h"
#include "framework/resource/resource_component.h"

namespace TamsuFramework::UI {

std::shared_ptr<engine::TemplateAsset> LoadTemplate(const std::string& address, std::string_view owner) {
    auto* resources = Runtime::GameEntry::GetComponent<Runtime::Component::ResourceComponent>();
    if (resources == nullptr) {
        Log::Error(std::string(owner) + ": no resource component to load the template '" + address + "'");
        return nullptr;
    }
    std::shared_ptr<engine::TemplateAsset> asset;
    try {
        // Throws AssetError while the package has not been created; the catch keeps that from
        // reaching the page that asked.
        asset = resources->LoadAsset<engine::TemplateAsset>(address);
    } catch (const std::exception& e) {
        Log::Error(std::string(owner) + ": template '" + address + "' cannot be loaded: " + e.what());
        return nullptr;
    }
    if (!asset) {
        Log::Error(std::string(owner) + ": no template at the address '" + address + "'");
    }
    return asset;
}

void LogRowTemplateWithoutRow(std::string_view owner, std::string_view address, std::string_view rowType) {
    Log::Error(std::string(owner) + ": template '" + std::string(address) + "' has no " + std::string(rowType) +
               " on its root");
}

} // namespace TamsuFramework::UI
