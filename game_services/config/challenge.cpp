/*
 * Makes a challenge row of three integers from JSON or from ready values, and prints it.
 */
#include "game_services/config/challenge.h"

#include "game_services/config/row_reader.h"

namespace cfg {

// Nine letters overflow 32 bits, so the hash wraps; its unsigned value 3406601283 has the top bit
// set and reads as negative.
static_assert(Challenge::TypeId == -888366013);

// MaxHp is still mandatory here: a row without it is refused.
Challenge::Challenge(const Json& json)
    : ID(ReadIntMember(json, "ID")), MaxHp(ReadIntMember(json, "MaxHp")), Reward(ReadIntMember(json, "Reward")) {}

Challenge::Challenge(std::int32_t id, std::int32_t maxHp, std::int32_t reward) : ID(id), MaxHp(maxHp), Reward(reward) {}

Challenge Challenge::DeserializeChallenge(const Json& json) {
    return Challenge(json);
}

std::string Challenge::ToString() const {
    return "{ ID:" + std::to_string(ID) + ",MaxHp:" + std::to_string(MaxHp) + ",Reward:" + std::to_string(Reward) +
           ",}";
}

void Challenge::Resolve(const TableResolveMap& /*tables*/) const {}

void Challenge::TranslateText(const TableTranslator& /*translator*/) const {}

} // namespace cfg
