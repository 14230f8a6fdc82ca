/*
 * Keeps the level of each building and stores the whole map as one JSON string in the preferences.
 * LoadData either parses the saved string strictly or, when there is none, builds the starting map
 * from the config table; SaveData writes the map back. An entry may exist without data, and that
 * state survives saving and loading as a JSON null.
 */
#include "game/state/build_data.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/prefs/preferences.h"
#include "game/state/saved_state_error.h"
#include "game/state/stored_value.h"
#include "game_services/config/tables.h"
#include "game_services/data_component.h"
#include "game_services/game_entry.h"

BuildMap::Entry* BuildMap::Find(int building) {
    for (Entry& entry : m_entries) {
        if (entry.first == building) {
            return &entry;
        }
    }
    return nullptr;
}

const BuildMap::Entry* BuildMap::Find(int building) const {
    return const_cast<BuildMap*>(this)->Find(building);
}

// An absent building and one with a null entry both count as level 0; Contains tells them apart.
int BuildMap::Level(int building) const {
    const Entry* entry = Find(building);
    return entry != nullptr && entry->second ? entry->second->level : 0;
}

bool BuildMap::Contains(int building) const {
    return Find(building) != nullptr;
}

// Creates what is missing, so a mere query belongs in Level: calling this adds the building to the
// next save.
BuildItemData& BuildMap::Item(int building) {
    Entry* entry = Find(building);
    if (entry == nullptr) {
        m_entries.emplace_back(building, BuildItemData{});
        entry = &m_entries.back();
    }
    if (!entry->second) {
        entry->second = BuildItemData{};
    }
    return *entry->second;
}

std::string BuildMap::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto& [building, item] : m_entries) {
        // Entries keep their insertion order, giving for example {"0":{"level":1},"1":null}.
        json[std::to_string(building)] =
            item ? nlohmann::ordered_json{{"level", item->level}} : nlohmann::ordered_json(nullptr);
    }
    return json.dump();
}

BuildMap BuildMap::FromJson(std::string_view text) {
    BuildMap map;
    if (text.empty()) {
        return map;
    }
    nlohmann::ordered_json json;
    try {
        json = nlohmann::ordered_json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        // Every failure leaves as invalid_argument, the one type LoadData turns into a
        // SavedStateError.
        throw std::invalid_argument(e.what());
    }
    if (json.is_null()) {
        return map;
    }
    if (!json.is_object()) {
        throw std::invalid_argument("not a JSON object");
    }
    for (const auto& [name, value] : json.items()) {
        int building = 0;
        auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), building);
        // The whole name must be consumed: "12x" stops early and is refused.
        if (name.empty() || error != std::errc() || end != name.data() + name.size()) {
            throw std::invalid_argument("member '" + name + "' is not a building index");
        }
        // Different spellings can give the same index, as "1" and "01" do.
        if (map.Contains(building)) {
            throw std::invalid_argument("building " + name + " appears twice");
        }
        if (value.is_null()) {
            map.m_entries.emplace_back(building, std::nullopt);
            continue;
        }
        if (!value.is_object()) {
            throw std::invalid_argument("building " + name + " is not an object");
        }
        BuildItemData item;
        if (auto level = value.find("level"); level != value.end()) {
            // Read as a double so that 3.0 is accepted and 2.5 refused. The range is checked
            // before the cast because converting an out-of-range double to int is undefined.
            const double number = level->is_number() ? level->get<double>() : std::nan("");
            if (!level->is_number() || number != std::floor(number) || number < std::numeric_limits<int>::min() ||
                number > std::numeric_limits<int>::max()) {
                throw std::invalid_argument("building " + name + " has a level that is not a whole number");
            }
            if (number < 0) {
                throw std::invalid_argument("building " + name + " has a negative level");
            }
            item.level = static_cast<int>(number);
        }
        map.m_entries.emplace_back(building, item);
    }
    return map;
}

void BuildData::LoadData() {
    if (std::optional<std::string> text = stored::ReadString("BuildData")) {
        try {
            // Assigned only once parsing has succeeded, so bad data leaves the current map as it
            // was. Table buildings missing from the save are not added; Level gives 0 for them.
            buildMap = BuildMap::FromJson(*text);
        } catch (const std::invalid_argument& e) {
            throw SavedStateError("BuildData", e.what());
        }
        return;
    }
    // A first run: building 0 is built, every other building of the table
    // is listed at level 0.
    buildMap.clear();
    buildMap.Item(0).level = 1;
    // Rows serve as building indices: three rows give building 0 at level 1, and 1 and 2 at level
    // 0. The tables must be loaded by now, and nothing is written until SaveData runs.
    const std::size_t rows = GameEntry::Data().TableMaps()->TBBuild.DataList().size();
    for (std::size_t i = 1; i < rows; ++i) {
        buildMap.Item(static_cast<int>(i)).level = 0;
    }
}

void BuildData::SaveData() const {
    engine::PlayerPrefs::SetString("BuildData", buildMap.ToJson());
}
