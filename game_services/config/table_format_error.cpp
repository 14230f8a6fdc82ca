/*
 * Carries what went wrong with a table element as separate fields and joins them into one line on
 * demand; a root without rows gets its full message at construction.
 */
#include "game_services/config/table_format_error.h"

#include <utility>

namespace cfg {

TableFormatError::TableFormatError(std::string member, Reason reason, std::string detail)
    : m_member(std::move(member)), m_reason(reason), m_detail(std::move(detail)) {}

const char* TableFormatError::what() const noexcept {
    return "table element cannot be read as a row";
}

// Called on the caught error before it is rethrown, so the same object travels on with its
// location.
void TableFormatError::SetLocation(std::string table, std::size_t element) {
    m_table = std::move(table);
    m_element = element;
}

std::string TableFormatError::Describe() const {
    std::string text;
    // Tests presence, not value: element 0 is a real location.
    if (m_element) {
        text += "table '" + m_table + "' element " + std::to_string(*m_element) + ": ";
    }
    text += "member '" + m_member + "' ";
    switch (m_reason) {
    case Reason::MissingMember:
        text += "is missing";
        if (!m_detail.empty()) {
            text += " (the element is " + m_detail + ", not an object)";
        }
        break;
    case Reason::WrongKind:
        text += "is " + m_detail;
        break;
    case Reason::NumberOutOfRange:
        // Reads, for example, "holds 3e+09, outside the range of a 32-bit integer".
        text += "holds " + m_detail;
        break;
    }
    return text;
}

// The base is initialised first, so the message copies the name before it is moved into the
// member.
TableRootError::TableRootError(std::string table, const std::string& kind)
    : std::invalid_argument("table '" + table + "': the text is " + kind + ", not a list of rows"),
      m_table(std::move(table)) {}

} // namespace cfg
