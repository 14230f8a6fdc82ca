#pragma once

#include <cstdint>
#include <string>

#include "game_services/config/config_json.h"
#include "game_services/config/row_base.h"
#include "game_services/config/table_resolve_map.h"

namespace cfg {

// One building of the building table. The rows carry the IDs 0..N-1 in
// file order; building 0 is the meditation technique whose level is the
// tap gain and the idle-income factor.
class Build final : public RowBase {
public:
    static constexpr std::int32_t TypeId = RowTypeId("Build");

    // Reads the members in declaration order; raises TableFormatError at
    // the first one that is missing or unreadable (see row_reader.h).
    explicit Build(const Json& json);
    Build(std::int32_t id, std::string name, std::int32_t getXiuwei, std::int64_t needBase, std::string logo,
          std::int32_t needRealm);

    static Build DeserializeBuild(const Json& json);

    std::int32_t GetTypeId() const override { return TypeId; }
    std::string ToString() const override;

    // No member refers to another table, and no member is translated.
    void Resolve(const TableResolveMap& tables) const;
    void TranslateText(const TableTranslator& translator) const;

    const std::int32_t ID;
    const std::string Name;
    // Points per building level per accrual step.
    const std::int32_t GetXiuwei;
    // The upgrade from level L costs NeedBase * (L + 1)^2.
    const std::int64_t NeedBase;
    // Asset address of the logo sprite, resolved through the manifest.
    const std::string Logo;
    // The realm (a Level ID) that unlocks the building.
    const std::int32_t NeedRealm;
};

} // namespace cfg
