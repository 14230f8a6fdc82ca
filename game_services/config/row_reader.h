#pragma once

#include <cstdint>
#include <string>

#include "game_services/config/config_json.h"

namespace cfg {

// Reading one member of a table element. Each call raises
// TableFormatError when the element is not an object, lacks the member
// (names match exactly, letter case included) or holds the wrong kind:
// a number member needs a JSON number, a text member a JSON string.
//
// Numbers are taken in double precision, as the table format defines
// them, and then truncated toward zero: 3.9 reads as 3, -2.5 as -2, and
// an integer beyond 2^53 loses its low bits (2^53 + 1 reads as 2^53).
// A number that is not finite, or whose truncation lies outside the
// member's width, raises TableFormatError rather than wrapping.
std::int32_t ReadIntMember(const Json& element, const char* name);
std::int64_t ReadLongMember(const Json& element, const char* name);
std::string ReadTextMember(const Json& element, const char* name);

} // namespace cfg
