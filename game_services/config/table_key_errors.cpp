/*
 * Builds the texts of the two key errors, so that a catcher can log what() as it stands and still
 * read the parts from the accessors. ForRow("tbbuild", 0) gives the key "0" and the text "table
 * 'tbbuild' has no row with ID 0".
 */
#include "game_services/config/table_key_errors.h"

#include <utility>

namespace cfg {

MissingKeyError::MissingKeyError(std::string key, const std::string& message)
    : std::out_of_range(message), m_key(std::move(key)) {}

MissingKeyError MissingKeyError::ForRow(const std::string& table, std::int32_t id) {
    return {std::to_string(id), "table '" + table + "' has no row with ID " + std::to_string(id)};
}

MissingKeyError MissingKeyError::ForTableText(const std::string& address) {
    return {address, "no table text at the address '" + address + "'"};
}

// The base is initialised before the members, so the message reads `table` before it is moved into
// m_table.
DuplicateKeyError::DuplicateKeyError(std::string table, std::int32_t id, std::size_t element, std::size_t firstElement)
    : std::invalid_argument("table '" + table + "' element " + std::to_string(element) + ": ID " + std::to_string(id) +
                            " is already used by element " + std::to_string(firstElement)),
      m_table(std::move(table)), m_id(id), m_element(element), m_firstElement(firstElement) {}

} // namespace cfg
