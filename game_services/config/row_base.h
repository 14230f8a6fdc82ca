#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace cfg {

// The type id of a row class: h = h * 31 + c over the bytes of its bare
// class name, wrapping at 32 bits. Computed at compile time so the
// constants of the row classes cannot drift from their names.
constexpr std::int32_t RowTypeId(std::string_view className) {
    std::uint32_t hash = 0;
    for (const char c : className) {
        hash = hash * 31U + static_cast<std::uint32_t>(static_cast<unsigned char>(c));
    }
    return static_cast<std::int32_t>(hash);
}

// Base of every configuration row. Rows are made only while a table is
// read and never change afterwards; a row is owned by its table and
// everything else holds plain references to it.
class RowBase {
public:
    virtual ~RowBase() = default;

    virtual std::int32_t GetTypeId() const = 0;
    // Plain text form of the row, for diagnostics.
    virtual std::string ToString() const = 0;

protected:
    RowBase() = default;
    RowBase(const RowBase&) = default;
    RowBase& operator=(const RowBase&) = delete;
};

} // namespace cfg
