#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// Reads the members of one JSON object of a settings document. A required
// member that is absent, a member of the wrong kind, or a member that
// nothing reads is a SettingsError naming the source and the member's path
// ("adverts.loads[1].delay"); values are never quoted in the messages.
//
//     SettingsReader reader(document, "TapTapSettings.json");
//     settings.ClientID = reader.String("ClientID");
//     settings.ServerSecret = reader.String("ServerSecret", "");
//     reader.RejectUnknown();
class SettingsReader {
public:
    // SettingsError when `object` is not a JSON object.
    SettingsReader(const nlohmann::json& object, std::string source, std::string path = {});

    bool Has(std::string_view member) const;

    std::string String(std::string_view member) const;
    std::string String(std::string_view member, std::string fallback) const;
    // Null reads as absent.
    std::optional<std::string> OptionalString(std::string_view member) const;
    bool Bool(std::string_view member) const;
    bool Bool(std::string_view member, bool fallback) const;
    int Int(std::string_view member) const;
    int Int(std::string_view member, int fallback) const;
    // Finite numbers only.
    double Number(std::string_view member) const;
    double Number(std::string_view member, double fallback) const;

    SettingsReader Object(std::string_view member) const;
    // The elements of an array of objects, each with its own reader.
    std::vector<SettingsReader> Objects(std::string_view member) const;

    // SettingsError for the first member that none of the reads above took.
    void RejectUnknown() const;

    // A SettingsError about `member` (empty: the object itself).
    [[noreturn]] void Fail(std::string_view member, std::string_view problem) const;

    const std::string& Source() const { return m_source; }

private:
    const nlohmann::json* Take(std::string_view member) const;
    const nlohmann::json& Require(std::string_view member) const;
    std::string PathOf(std::string_view member) const;

    const nlohmann::json* m_object;
    std::string m_source;
    std::string m_path;
    // Shared by copies, so that a reader handed out by value still records.
    std::shared_ptr<std::set<std::string, std::less<>>> m_read;
};

} // namespace engine
