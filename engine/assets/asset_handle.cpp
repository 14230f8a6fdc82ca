/*
 * Serves callers from the load state a handle shares: its address, and copies of a loaded
 * template, with every refusal raised as AssetError.
 */
#include "engine/assets/asset_handle.h"

#include "engine/assets/asset_error.h"
#include "engine/assets/template_asset.h"
#include "engine/field_reader.h"

namespace engine {

// A handle built without a load has no state; the static empty string gives the returned reference
// something lasting to point at.
const std::string& AssetHandle::Address() const {
    static const std::string none;
    return m_load ? m_load->Address() : none;
}

SceneObject& AssetHandle::InstantiateSync(SceneObject& parent) const {
    const std::string where = "address '" + Address() + "'";
    if (!m_load || m_load->Status() != OperationStatus::Succeeded) {
        // A failed load repeats its own error; an empty or pending handle gets the general text.
        throw AssetError(m_load && m_load->Status() == OperationStatus::Failed
                             ? m_load->Error()
                             : "cannot copy the asset at " + where + ": its load has not completed");
    }
    auto asset = m_load->AssetAs<TemplateAsset>();
    if (!asset) {
        throw AssetError("cannot copy the asset at " + where + ": it is not a template");
    }
    try {
        return asset->Instantiate(parent);
    } catch (const SceneError& e) {
        throw AssetError("template at " + where + ": " + e.what());
    }
}

} // namespace engine
