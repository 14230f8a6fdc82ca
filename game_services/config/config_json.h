#pragma once

#include <nlohmann/json.hpp>

namespace cfg {

// Tables keep the members of a row object in file order, so a table whose
// root is an object yields its rows in the order they were written.
using Json = nlohmann::ordered_json;

} // namespace cfg
