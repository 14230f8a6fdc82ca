/*
 * Passes the parsed root to RowTable, with the address converted to std::string.
 */
#include "game_services/config/tb_challenge.h"

#include <string>

namespace cfg {

TBChallenge::TBChallenge(const Json& root) : RowTable(root, std::string(Address)) {}

} // namespace cfg
