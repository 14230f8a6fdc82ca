#include "game_services/config/tables.h"

#include <cstddef>
#include <exception>
#include <string>

#include "game_services/config/table_format_error.h"
#include "game_services/config/table_key_errors.h"

namespace cfg {
namespace {

void Report(const TableErrorSink& onError, const std::string& line) {
    if (onError) {
        onError(line);
    }
}

} // namespace

Tables::Tables(const TableLoader& loader)
    : TBLevel(loader(cfg::TBLevel::Address)), TBBuild(loader(cfg::TBBuild::Address)),
      TBChallenge(loader(cfg::TBChallenge::Address)) {
    TableResolveMap resolveMap;
    resolveMap.emplace(cfg::TBLevel::ClassName, &TBLevel);
    resolveMap.emplace(cfg::TBBuild::ClassName, &TBBuild);
    resolveMap.emplace(cfg::TBChallenge::ClassName, &TBChallenge);
    TBLevel.Resolve(resolveMap);
    TBBuild.Resolve(resolveMap);
    TBChallenge.Resolve(resolveMap);
}

std::unique_ptr<Tables> Tables::FromTexts(const TableTexts& texts, const TableErrorSink& onError) {
    std::string current;
    const TableLoader loader = [&texts, &current](std::string_view address) {
        current = address;
        const auto text = texts.find(address);
        if (text == texts.end()) {
            throw MissingKeyError::ForTableText(current);
        }
        Json root = ParseTableText(text->second);
        // A row table reads such a root as empty; a table text that is one
        // is damaged, and the game would run on with nothing to pay.
        if (!root.is_array() && !root.is_object()) {
            throw TableRootError(current, std::string("a JSON ") + root.type_name());
        }
        return root;
    };
    try {
        return std::make_unique<Tables>(loader);
    } catch (const TableFormatError& error) {
        Report(onError, error.Describe());
        throw;
    } catch (const Json::parse_error& error) {
        Report(onError, "table '" + current + "': " + error.what());
        throw;
    } catch (const std::exception& error) {
        Report(onError, error.what());
        throw;
    }
}

Json Tables::ParseTableText(std::string_view text) {
    try {
        return Json::parse(text);
    } catch (const Json::out_of_range& error) {
        // The reader refuses a number beyond the double range with an
        // out_of_range error; to the loader it is a rejected text like any
        // other, so it leaves as the reader's parse error.
        std::string reason = error.what();
        if (const auto prefixEnd = reason.find("] "); prefixEnd != std::string::npos) {
            reason.erase(0, prefixEnd + 2);
        }
        throw Json::parse_error::create(error.id, std::size_t{0}, reason, nullptr);
    }
}

void Tables::TranslateText(const TableTranslator& translator) const {
    TBLevel.TranslateText(translator);
    TBBuild.TranslateText(translator);
    TBChallenge.TranslateText(translator);
}

} // namespace cfg
