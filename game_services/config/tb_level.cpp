/*
 * Passes the parsed root to RowTable, with the address converted to std::string.
 */
#include "game_services/config/tb_level.h"

#include <string>

namespace cfg {

TBLevel::TBLevel(const Json& root) : RowTable(root, std::string(Address)) {}

} // namespace cfg
