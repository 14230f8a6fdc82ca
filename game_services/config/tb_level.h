#pragma once

#include <string_view>

#include "game_services/config/level.h"
#include "game_services/config/row_table.h"

namespace cfg {

// The realm table, read from the text at the address "tblevel".
class TBLevel final : public RowTable<Level> {
public:
    static constexpr std::string_view Address = "tblevel";
    static constexpr std::string_view ClassName = "TBLevel";

    explicit TBLevel(const Json& root);
};

} // namespace cfg
