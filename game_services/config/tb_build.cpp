/*
 * Passes the parsed root to RowTable, with the address converted to std::string.
 */
#include "game_services/config/tb_build.h"

#include <string>

namespace cfg {

TBBuild::TBBuild(const Json& root) : RowTable(root, std::string(Address)) {}

} // namespace cfg
