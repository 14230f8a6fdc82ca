// Feeds arbitrary bytes to the table loader as the text of each of the
// three tables in turn, the other two being valid. Only the errors the
// loader is documented to raise are caught; anything else escapes and
// libFuzzer reports it, as it does a crash or a broken invariant.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "game_services/config/table_format_error.h"
#include "game_services/config/table_key_errors.h"
#include "game_services/config/tables.h"

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

template <class Table> void CheckTable(const Table& table) {
    Require(table.DataMap().size() == table.DataList().size());
    for (const auto& row : table.DataList()) {
        Require(&table.Get(row.ID) == &row);
        Require(!row.ToString().empty());
    }
}

void LoadAs(const char* address, const std::string& text) {
    cfg::TableTexts texts{
        {"tblevel", R"([{"ID":0,"Name":"练气","Rate":1}])"},
        {"tbbuild", R"([{"ID":0,"Name":"心法","GetXiuwei":1,"NeedBase":10,"Logo":"logo_build0","NeedRealm":0}])"},
        {"tbchallenge", R"([{"ID":1,"MaxHp":10,"Reward":100}])"},
    };
    texts[address] = text;
    std::string lastLine;
    try {
        const std::unique_ptr<cfg::Tables> tables =
            cfg::Tables::FromTexts(texts, [&lastLine](const std::string& line) { lastLine = line; });
        Require(tables != nullptr && lastLine.empty());
        CheckTable(tables->TBLevel);
        CheckTable(tables->TBBuild);
        CheckTable(tables->TBChallenge);
    } catch (const cfg::TableFormatError& error) {
        Require(error.Table() == address && error.Element().has_value() && !lastLine.empty());
    } catch (const cfg::DuplicateKeyError& error) {
        Require(error.Table() == address && !lastLine.empty());
    } catch (const cfg::TableRootError& error) {
        Require(error.Table() == address && !lastLine.empty());
    } catch (const cfg::Json::parse_error&) {
        Require(!lastLine.empty());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const char* address : {"tblevel", "tbbuild", "tbchallenge"}) {
        LoadAs(address, text);
    }
    return 0;
}
