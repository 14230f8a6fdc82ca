/*
 * Reads named values out of one JSON object into variables that already hold their defaults, and
 * refuses names that nothing asked for. A typed read goes through Take, which notes the name and
 * hands back the stored value; the read then checks its kind and either writes the result or
 * throws through Fail. Finish compares the object's keys with the noted names, so it must come
 * after the last read.
 */
#include "engine/field_reader.h"

#include <cmath>
#include <limits>

namespace engine {

// Keeps only pointers to the JSON and to the resolver list, so both must outlive the reader.
FieldReader::FieldReader(const nlohmann::json& fields, std::string context, std::vector<Resolver>& resolvers)
    : m_fields(&fields), m_context(std::move(context)), m_resolvers(&resolvers) {}

// Asking does not count as reading: a field tested here but never taken is still reported by
// Finish.
bool FieldReader::Has(std::string_view name) const {
    return m_fields->is_object() && m_fields->contains(std::string(name));
}

const nlohmann::json* FieldReader::Take(std::string_view name) {
    if (!m_fields->is_object()) {
        return nullptr;
    }
    auto it = m_fields->find(std::string(name));
    if (it == m_fields->end()) {
        return nullptr;
    }
    // A set, so reading the same field twice does no harm.
    m_read.emplace(name);
    return &*it;
}

// ReadStruct gives this text to its inner reader as context, so nested names chain: "X, field 'a',
// field 'b'".
std::string FieldReader::Where(std::string_view name) const {
    return m_context + ", field '" + std::string(name) + "'";
}

void FieldReader::Fail(std::string_view name, std::string_view problem) const {
    throw SceneError(Where(name) + " " + std::string(problem));
}

void FieldReader::Read(std::string_view name, int& out) {
    const nlohmann::json* v = Take(name);
    if (v == nullptr) {
        return;
    }
    if (v->is_number_integer()) {
        auto value = v->get<std::int64_t>();
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
            out = static_cast<int>(value);
            return;
        }
    } else if (v->is_number_unsigned() && v->get<std::uint64_t>() <= std::numeric_limits<int>::max()) {
        out = static_cast<int>(v->get<std::uint64_t>());
        return;
    }
    Fail(name, "must be an integer that fits in 32 bits");
}

void FieldReader::Read(std::string_view name, double& out) {
    const nlohmann::json* v = Take(name);
    if (v == nullptr) {
        return;
    }
    if (!v->is_number() || !std::isfinite(v->get<double>())) {
        Fail(name, "must be a finite number");
    }
    out = v->get<double>();
}

void FieldReader::Read(std::string_view name, float& out) {
    double value = out;
    // Picks the double overload. An absent field leaves value alone, and float to double and back
    // is exact, so the default survives.
    Read(name, value);
    out = static_cast<float>(value);
}

void FieldReader::Read(std::string_view name, bool& out) {
    const nlohmann::json* v = Take(name);
    if (v == nullptr) {
        return;
    }
    if (!v->is_boolean()) {
        Fail(name, "must be true or false");
    }
    out = v->get<bool>();
}

void FieldReader::Read(std::string_view name, std::string& out) {
    const nlohmann::json* v = Take(name);
    if (v == nullptr) {
        return;
    }
    if (!v->is_string()) {
        Fail(name, "must be a string");
    }
    out = v->get<std::string>();
}

void FieldReader::Read(std::string_view name, std::vector<std::string>& out) {
    const nlohmann::json* v = Take(name);
    if (v == nullptr) {
        return;
    }
    if (!v->is_array()) {
        Fail(name, "must be a list of strings");
    }
    // Filled aside and moved over at the end, so a bad item halfway leaves the caller's list as it
    // was.
    std::vector<std::string> values;
    for (const auto& item : *v) {
        if (!item.is_string()) {
            Fail(name, "must be a list of strings");
        }
        values.push_back(item.get<std::string>());
    }
    out = std::move(values);
}

void FieldReader::Read(std::string_view name, std::vector<float>& out) {
    const nlohmann::json* v = Take(name);
    if (v == nullptr) {
        return;
    }
    if (!v->is_array()) {
        Fail(name, "must be a list of numbers");
    }
    std::vector<float> values;
    for (const auto& item : *v) {
        if (!item.is_number() || !std::isfinite(item.get<double>())) {
            Fail(name, "must be a list of finite numbers");
        }
        values.push_back(item.get<float>());
    }
    out = std::move(values);
}

void FieldReader::Finish() const {
    if (!m_fields->is_object()) {
        return;
    }
    for (const auto& [key, value] : m_fields->items()) {
        // Stops at the first unread key: if 'speed' was read and the object also holds 'sped', the
        // error names 'sped'.
        if (m_read.find(key) == m_read.end()) {
            throw SceneError(m_context + " has no field '" + key + "'");
        }
    }
}

} // namespace engine
