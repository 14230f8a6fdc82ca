/*
 * Makes an immutable building row from a JSON element or from ready values, and prints it as one
 * line of text.
 */
#include "game_services/config/build.h"

#include <utility>

#include "game_services/config/row_reader.h"

namespace cfg {

// Ties the id to the name's hash: "Bu" gives 66 * 31 + 117 = 2163, and going on through "d" gives
// 64542286. Hashing another name stops the build here.
static_assert(Build::TypeId == 64542286);

// Members are initialised in declaration order, which is the reading
// order, so the first unreadable member is the one reported.
Build::Build(const Json& json)
    : ID(ReadIntMember(json, "ID")), Name(ReadTextMember(json, "Name")), GetXiuwei(ReadIntMember(json, "GetXiuwei")),
      NeedBase(ReadLongMember(json, "NeedBase")), Logo(ReadTextMember(json, "Logo")),
      NeedRealm(ReadIntMember(json, "NeedRealm")) {}

Build::Build(std::int32_t id, std::string name, std::int32_t getXiuwei, std::int64_t needBase, std::string logo,
             std::int32_t needRealm)
    : ID(id), Name(std::move(name)), GetXiuwei(getXiuwei), NeedBase(needBase), Logo(std::move(logo)),
      NeedRealm(needRealm) {}

Build Build::DeserializeBuild(const Json& json) {
    return Build(json);
}

// Names are neither quoted nor escaped, so the text is for reading, not for parsing back.
std::string Build::ToString() const {
    return "{ ID:" + std::to_string(ID) + ",Name:" + Name + ",GetXiuwei:" + std::to_string(GetXiuwei) +
           ",NeedBase:" + std::to_string(NeedBase) + ",Logo:" + Logo + ",NeedRealm:" + std::to_string(NeedRealm) + ",}";
}

// Empty but required: RowTable calls both this and TranslateText on its rows.
void Build::Resolve(const TableResolveMap& /*tables*/) const {}

void Build::TranslateText(const TableTranslator& /*translator*/) const {}

} // namespace cfg
