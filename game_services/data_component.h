#pragma once

#include <memory>

#include "engine/task.h"
#include "framework/tamsu_framework_component.h"
#include "game_services/config/tables.h"

namespace TamsuFramework::Runtime::Component {

// Loads the configuration tables from the text assets tagged "data" and
// publishes them whole: TableMaps stays empty until all three are built,
// and a failure publishes nothing.
class DataComponent final : public TamsuFrameworkComponent {
public:
    // Null until ReadData has completed.
    const cfg::Tables* TableMaps() const { return m_TableMaps.get(); }

    // Raises the table errors (TableFormatError, TableRootError,
    // MissingKeyError, also for a building table without row 0,
    // DuplicateKeyError, the JSON reader's parse_error) or the asset
    // package's AssetError to its awaiter.
    engine::Task<void> ReadData();

private:
    std::unique_ptr<const cfg::Tables> m_TableMaps;
};

} // namespace TamsuFramework::Runtime::Component
