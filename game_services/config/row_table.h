#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game_services/config/config_json.h"
#include "game_services/config/table_format_error.h"
#include "game_services/config/table_key_errors.h"
#include "game_services/config/table_resolve_map.h"

namespace cfg {

// The common body of the three tables: the rows in file order and a map
// by ID over the same row objects.
//
// Invariant: the list is reserved to the number of elements before the
// first row is read and never grows past it, so the map's pointers into
// the list stay valid; tables are neither copied nor moved, since a copy's
// map would still point into the original. Rows never change once read.
template <class Row> class RowTable {
public:
    using DataMapType = std::unordered_map<std::int32_t, const Row*>;

    RowTable(const RowTable&) = delete;
    RowTable& operator=(const RowTable&) = delete;

    const DataMapType& DataMap() const noexcept { return m_dataMap; }
    const std::vector<Row>& DataList() const noexcept { return m_dataList; }
    // The address of the table's text, as errors name it.
    const std::string& Address() const noexcept { return m_address; }

    // Raises MissingKeyError for an ID that no row has.
    const Row& Get(std::int32_t key) const {
        if (const Row* row = GetOrDefault(key)) {
            return *row;
        }
        throw MissingKeyError::ForRow(m_address, key);
    }
    const Row& operator[](std::int32_t key) const { return Get(key); }
    const Row* GetOrDefault(std::int32_t key) const noexcept {
        const auto found = m_dataMap.find(key);
        return found == m_dataMap.end() ? nullptr : found->second;
    }

    void Resolve(const TableResolveMap& tables) const {
        for (const Row& row : m_dataList) {
            row.Resolve(tables);
        }
    }
    void TranslateText(const TableTranslator& translator) const {
        for (const Row& row : m_dataList) {
            row.TranslateText(translator);
        }
    }

protected:
    // The rows are the elements of an array root in order, or the member
    // values of an object root in member order; any other root is an
    // empty table. Raises TableFormatError (located at the element) or
    // DuplicateKeyError at the first element that fails.
    RowTable(const Json& root, std::string address) : m_address(std::move(address)) {
        if (!root.is_array() && !root.is_object()) {
            return;
        }
        m_dataList.reserve(root.size());
        m_dataMap.reserve(root.size());
        std::size_t index = 0;
        for (const Json& element : root) {
            AddRow(element, index);
            ++index;
        }
    }

    ~RowTable() = default;

private:
    void AddRow(const Json& element, std::size_t index) {
        try {
            m_dataList.emplace_back(element);
        } catch (TableFormatError& error) {
            error.SetLocation(m_address, index);
            throw;
        }
        const Row& row = m_dataList.back();
        const auto [existing, inserted] = m_dataMap.try_emplace(row.ID, &row);
        if (!inserted) {
            const auto firstIndex = static_cast<std::size_t>(existing->second - m_dataList.data());
            throw DuplicateKeyError(m_address, row.ID, index, firstIndex);
        }
    }

    std::string m_address;
    std::vector<Row> m_dataList;
    DataMapType m_dataMap;
};

} // namespace cfg
