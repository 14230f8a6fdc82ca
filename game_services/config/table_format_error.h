#pragma once

#include <cstddef>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>

namespace cfg {

// Raised when a table element cannot be read as a row: a member is
// absent, of the wrong JSON kind, or a number that its member cannot hold.
// The error has no message of its own (what() is the same for every
// case); the member at fault, and once the table has seen it the table
// and the element index, travel as fields so a loader can log them
// without changing the error's type.
class TableFormatError final : public std::exception {
public:
    enum class Reason {
        MissingMember,   // absent, or the element is not an object
        WrongKind,       // e.g. a string where a number belongs
        NumberOutOfRange // not finite, or beyond the member's width
    };

    TableFormatError(std::string member, Reason reason, std::string detail);

    const char* what() const noexcept override;

    const std::string& Member() const noexcept { return m_member; }
    Reason GetReason() const noexcept { return m_reason; }
    // What was found instead, e.g. "a string, expected a number", or empty.
    const std::string& Detail() const noexcept { return m_detail; }
    // The table address and element index, empty until the table that
    // read the element records them.
    const std::string& Table() const noexcept { return m_table; }
    std::optional<std::size_t> Element() const noexcept { return m_element; }

    void SetLocation(std::string table, std::size_t element);

    // One line naming the table, element and member at fault, e.g.
    // "table 'tbbuild' element 3: member 'NeedRealm' is missing".
    std::string Describe() const;

private:
    std::string m_member;
    Reason m_reason;
    std::string m_detail;
    std::string m_table;
    std::optional<std::size_t> m_element;
};

// A table text whose root holds no rows at all (a number, a string, true,
// false or null): a damaged file, never an empty table to the loader.
class TableRootError final : public std::invalid_argument {
public:
    TableRootError(std::string table, const std::string& kind);

    const std::string& Table() const noexcept { return m_table; }

private:
    std::string m_table;
};

} // namespace cfg
