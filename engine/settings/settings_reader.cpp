/*
 * Reads typed members out of one JSON object and reports faults by path. The typed reads go
 * through Take, which notes the member's name in m_read; RejectUnknown compares the object's names
 * with that record, so it has to come after the reads. A reader keeps a pointer into the document,
 * which must outlive it and the nested readers made from it. Each nested reader has its own record
 * and needs its own RejectUnknown call.
 */
#include "engine/settings/settings_reader.h"

#include <cmath>
#include <limits>

#include "engine/settings/settings_error.h"

namespace engine {

SettingsReader::SettingsReader(const nlohmann::json& object, std::string source, std::string path)
    : m_object(&object), m_source(std::move(source)), m_path(std::move(path)),
      m_read(std::make_shared<std::set<std::string, std::less<>>>()) {
    // Checked in the body because Fail needs m_source and m_path already set.
    if (!object.is_object()) {
        Fail({}, "must be a JSON object");
    }
}

// With path "adverts", member "delay" gives "adverts.delay" and an empty member gives "adverts".
// Both empty gives an empty string, which Fail words as "the document".
std::string SettingsReader::PathOf(std::string_view member) const {
    if (m_path.empty()) {
        return std::string(member);
    }
    if (member.empty()) {
        return m_path;
    }
    return m_path + "." + std::string(member);
}

void SettingsReader::Fail(std::string_view member, std::string_view problem) const {
    std::string where = PathOf(member);
    if (where.empty()) {
        throw SettingsError(m_source + ": the document " + std::string(problem));
    }
    throw SettingsError(m_source + ": member '" + where + "' " + std::string(problem));
}

// Leaves no record, so a member that is only tested here is still unknown to RejectUnknown.
bool SettingsReader::Has(std::string_view member) const {
    auto it = m_object->find(member);
    return it != m_object->end() && !it->is_null();
}

const nlohmann::json* SettingsReader::Take(std::string_view member) const {
    auto it = m_object->find(member);
    if (it == m_object->end()) {
        return nullptr;
    }
    // Recorded before the null test, so a member set to null reads as absent yet passes
    // RejectUnknown.
    m_read->emplace(member);
    return it->is_null() ? nullptr : &*it;
}

const nlohmann::json& SettingsReader::Require(std::string_view member) const {
    const nlohmann::json* value = Take(member);
    if (value == nullptr) {
        Fail(member, "is missing");
    }
    return *value;
}

std::string SettingsReader::String(std::string_view member) const {
    const nlohmann::json& value = Require(member);
    if (!value.is_string()) {
        Fail(member, "must be a string");
    }
    return value.get<std::string>();
}

// The fallback covers absent and null only; a value of another kind still fails.
std::string SettingsReader::String(std::string_view member, std::string fallback) const {
    std::optional<std::string> value = OptionalString(member);
    return value ? std::move(*value) : std::move(fallback);
}

std::optional<std::string> SettingsReader::OptionalString(std::string_view member) const {
    const nlohmann::json* value = Take(member);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (!value->is_string()) {
        Fail(member, "must be a string");
    }
    return value->get<std::string>();
}

bool SettingsReader::Bool(std::string_view member) const {
    const nlohmann::json& value = Require(member);
    if (!value.is_boolean()) {
        Fail(member, "must be true or false");
    }
    return value.get<bool>();
}

bool SettingsReader::Bool(std::string_view member, bool fallback) const {
    if (!Has(member)) {
        // Called for its record alone: the member may be present as null.
        Take(member);
        return fallback;
    }
    return Bool(member);
}

// 3.0 is stored as floating point and fails; 2147483648 fails too, one past the largest 32-bit
// int.
int SettingsReader::Int(std::string_view member) const {
    const nlohmann::json& value = Require(member);
    if (value.is_number_integer()) {
        const auto n = value.get<long long>();
        if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) {
            return static_cast<int>(n);
        }
    }
    if (value.is_number_unsigned() && value.get<unsigned long long>() <= std::numeric_limits<int>::max()) {
        return static_cast<int>(value.get<unsigned long long>());
    }
    Fail(member, "must be a whole number in the range of int");
}

int SettingsReader::Int(std::string_view member, int fallback) const {
    if (!Has(member)) {
        Take(member);
        return fallback;
    }
    return Int(member);
}

double SettingsReader::Number(std::string_view member) const {
    const nlohmann::json& value = Require(member);
    // Whole numbers pass as well; a document built in code can hold NaN or infinity, which fail
    // here.
    if (!value.is_number() || !std::isfinite(value.get<double>())) {
        Fail(member, "must be a number");
    }
    return value.get<double>();
}

double SettingsReader::Number(std::string_view member, double fallback) const {
    if (!Has(member)) {
        Take(member);
        return fallback;
    }
    return Number(member);
}

SettingsReader SettingsReader::Object(std::string_view member) const {
    const nlohmann::json& value = Require(member);
    if (!value.is_object()) {
        Fail(member, "must be a JSON object");
    }
    return SettingsReader(value, m_source, PathOf(member));
}

std::vector<SettingsReader> SettingsReader::Objects(std::string_view member) const {
    const nlohmann::json& value = Require(member);
    if (!value.is_array()) {
        Fail(member, "must be an array");
    }
    std::vector<SettingsReader> readers;
    readers.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        std::string elementPath = PathOf(member) + "[" + std::to_string(i) + "]";
        if (!value[i].is_object()) {
            // Thrown directly because elementPath already includes m_path, which Fail would put in
            // front again: "adverts.adverts.loads[1]".
            throw SettingsError(m_source + ": member '" + elementPath + "' must be a JSON object");
        }
        readers.emplace_back(value[i], m_source, std::move(elementPath));
    }
    return readers;
}

// The default json type keeps members sorted by name, so the one reported is the first by name,
// not by place in the file.
void SettingsReader::RejectUnknown() const {
    for (const auto& [name, value] : m_object->items()) {
        if (m_read->find(name) == m_read->end()) {
            Fail(name, "is not a known member");
        }
    }
}

} // namespace engine
