/*
 * Makes a realm row from JSON or from ready values, and prints it.
 */
#include "game_services/config/level.h"

#include <utility>

#include "game_services/config/row_reader.h"

namespace cfg {

// Five letters stay within 32 bits, so nothing wraps: "Le" gives 76 * 31 + 101 = 2457, and the
// rest leads to 73313124.
static_assert(Level::TypeId == 73313124);

Level::Level(const Json& json)
    : ID(ReadIntMember(json, "ID")), Name(ReadTextMember(json, "Name")), Rate(ReadIntMember(json, "Rate")) {}

Level::Level(std::int32_t id, std::string name, std::int32_t rate) : ID(id), Name(std::move(name)), Rate(rate) {}

// Returned as a temporary, so the row is built in place without a copy.
Level Level::DeserializeLevel(const Json& json) {
    return Level(json);
}

std::string Level::ToString() const {
    return "{ ID:" + std::to_string(ID) + ",Name:" + Name + ",Rate:" + std::to_string(Rate) + ",}";
}

void Level::Resolve(const TableResolveMap& /*tables*/) const {}

void Level::TranslateText(const TableTranslator& /*translator*/) const {}

} // namespace cfg
