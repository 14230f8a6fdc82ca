#pragma once

#include <cstdint>
#include <string>

#include "game_services/config/config_json.h"
#include "game_services/config/row_base.h"
#include "game_services/config/table_resolve_map.h"

namespace cfg {

// One realm of ten player levels, counted from 0: level L belongs to the
// realm (L - 1) / 10. Name is the bare realm name; the screens append
// the stage ("{Name}3阶") or the period ("{Name}期").
class Level final : public RowBase {
public:
    static constexpr std::int32_t TypeId = RowTypeId("Level");

    // Reads the members in declaration order; raises TableFormatError at
    // the first one that is missing or unreadable (see row_reader.h).
    explicit Level(const Json& json);
    Level(std::int32_t id, std::string name, std::int32_t rate);

    static Level DeserializeLevel(const Json& json);

    std::int32_t GetTypeId() const override { return TypeId; }
    std::string ToString() const override;

    // No member refers to another table, and no member is translated.
    void Resolve(const TableResolveMap& tables) const;
    void TranslateText(const TableTranslator& translator) const;

    const std::int32_t ID;
    const std::string Name;
    const std::int32_t Rate;
};

} // namespace cfg
