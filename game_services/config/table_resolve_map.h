#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <variant>

namespace cfg {

class TBLevel;
class TBBuild;
class TBChallenge;

// The tables by class name ("TBLevel", "TBBuild", "TBChallenge"), handed
// to every table while `Tables` is built so that a row could refer to
// rows of another table. No row does today.
using TableRef = std::variant<const TBLevel*, const TBBuild*, const TBChallenge*>;
using TableResolveMap = std::unordered_map<std::string, TableRef>;

// Translator of a text: (key, original text) -> translated text.
using TableTranslator = std::function<std::string(const std::string&, const std::string&)>;

} // namespace cfg
