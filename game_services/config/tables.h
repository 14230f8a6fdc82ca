#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "game_services/config/config_json.h"
#include "game_services/config/tb_build.h"
#include "game_services/config/tb_challenge.h"
#include "game_services/config/tb_level.h"
#include "game_services/config/table_resolve_map.h"

namespace cfg {

// Gives the parsed root of a table's text by its address ("tblevel", ...).
using TableLoader = std::function<Json(std::string_view address)>;
// The texts of the asset package by address; addresses match exactly.
using TableTexts = std::map<std::string, std::string, std::less<>>;
// Receives one line describing a failed load; it must not throw.
using TableErrorSink = std::function<void(const std::string&)>;

// The game's configuration: the realm, building and challenge tables.
// Built once, whole, and read-only afterwards; a failure while building
// leaves no Tables behind, so whoever publishes the result publishes
// either all three tables or nothing.
class Tables final {
public:
    // Asks the loader for "tblevel", "tbbuild" and "tbchallenge" in this
    // order, each just before its table is read, so a failing table stops
    // the build before later texts are asked for. Raises what the loader
    // raises, TableFormatError or DuplicateKeyError.
    explicit Tables(const TableLoader& loader);

    Tables(const Tables&) = delete;
    Tables& operator=(const Tables&) = delete;

    // Builds the tables from the texts of the assets tagged "data". A
    // missing text raises MissingKeyError, a text the JSON reader rejects
    // raises its parse_error, a text that is neither a list nor an object
    // raises TableRootError, and the table errors propagate as they are.
    // Before an error leaves, `onError` (when given) receives one line
    // naming the table, and for a bad row the element and member, e.g.
    // "table 'tbbuild' element 3: member 'NeedRealm' is missing".
    // Texts at other addresses are never parsed.
    static std::unique_ptr<Tables> FromTexts(const TableTexts& texts, const TableErrorSink& onError = {});

    // The JSON reader over one table text. A number too large for a double
    // is reported as a parse_error like any other rejected text.
    static Json ParseTableText(std::string_view text);

    void TranslateText(const TableTranslator& translator) const;

    const cfg::TBLevel TBLevel;
    const cfg::TBBuild TBBuild;
    const cfg::TBChallenge TBChallenge;
};

} // namespace cfg
