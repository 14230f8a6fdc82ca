#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace cfg {

// A lookup of a key that is not there: an ID that a table lacks, or a
// table whose text the loader was not given.
class MissingKeyError final : public std::out_of_range {
public:
    MissingKeyError(std::string key, const std::string& message);

    static MissingKeyError ForRow(const std::string& table, std::int32_t id);
    static MissingKeyError ForTableText(const std::string& address);

    const std::string& Key() const noexcept { return m_key; }

private:
    std::string m_key;
};

// Two elements of one table carry the same ID; raised at the second.
class DuplicateKeyError final : public std::invalid_argument {
public:
    DuplicateKeyError(std::string table, std::int32_t id, std::size_t element, std::size_t firstElement);

    const std::string& Table() const noexcept { return m_table; }
    std::int32_t Id() const noexcept { return m_id; }
    std::size_t Element() const noexcept { return m_element; }
    std::size_t FirstElement() const noexcept { return m_firstElement; }

private:
    std::string m_table;
    std::int32_t m_id;
    std::size_t m_element;
    std::size_t m_firstElement;
};

} // namespace cfg
