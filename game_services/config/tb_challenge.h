#pragma once

#include <string_view>

#include "game_services/config/challenge.h"
#include "game_services/config/row_table.h"

namespace cfg {

// The challenge table, read from the text at the address "tbchallenge".
class TBChallenge final : public RowTable<Challenge> {
public:
    static constexpr std::string_view Address = "tbchallenge";
    static constexpr std::string_view ClassName = "TBChallenge";

    explicit TBChallenge(const Json& root);
};

} // namespace cfg
