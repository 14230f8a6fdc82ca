#pragma once

#include <cstdint>
#include <string>

#include "game_services/config/config_json.h"
#include "game_services/config/row_base.h"
#include "game_services/config/table_resolve_map.h"

namespace cfg {

// One challenge tier, counted from 1. The enemy's hit points come from
// the tier itself (tier * 10); MaxHp is part of the format but unread.
class Challenge final : public RowBase {
public:
    static constexpr std::int32_t TypeId = RowTypeId("Challenge");

    // Reads the members in declaration order; raises TableFormatError at
    // the first one that is missing or unreadable (see row_reader.h).
    explicit Challenge(const Json& json);
    Challenge(std::int32_t id, std::int32_t maxHp, std::int32_t reward);

    static Challenge DeserializeChallenge(const Json& json);

    std::int32_t GetTypeId() const override { return TypeId; }
    std::string ToString() const override;

    // No member refers to another table, and no member is translated.
    void Resolve(const TableResolveMap& tables) const;
    void TranslateText(const TableTranslator& translator) const;

    const std::int32_t ID;
    const std::int32_t MaxHp;
    // Points won by beating the tier.
    const std::int32_t Reward;
};

} // namespace cfg
