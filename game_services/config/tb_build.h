#pragma once

#include <string_view>

#include "game_services/config/build.h"
#include "game_services/config/row_table.h"

namespace cfg {

// The building table, read from the text at the address "tbbuild".
class TBBuild final : public RowTable<Build> {
public:
    static constexpr std::string_view Address = "tbbuild";
    static constexpr std::string_view ClassName = "TBBuild";

    explicit TBBuild(const Json& root);
};

} // namespace cfg
