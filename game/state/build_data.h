#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/tamsu_singleton.h"

struct BuildItemData {
    int level = 0;
};

// Building index → level, in insertion order: the order buildings accrue
// in and the order of the stored text. A building without an entry, or
// whose entry holds no object, counts as level 0.
class BuildMap {
public:
    using Entry = std::pair<int, std::optional<BuildItemData>>;

    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    const Entry& at(std::size_t index) const { return m_entries.at(index); }
    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }
    void clear() { m_entries.clear(); }

    int Level(int building) const;
    bool Contains(int building) const;
    // The entry of the building, made (at the end) when it has none.
    BuildItemData& Item(int building);

    // Compact JSON, members in map order: {"0":{"level":1},"1":{"level":0}}.
    std::string ToJson() const;
    // Lenient: a member without "level" is level 0, other members of it are
    // ignored; "" and null give an empty map. Raises std::invalid_argument
    // for text that is not an object of integer-named members and for a
    // negative level.
    static BuildMap FromJson(std::string_view text);

private:
    Entry* Find(int building);
    const Entry* Find(int building) const;

    std::vector<Entry> m_entries;
};

class BuildData : public TamsuFramework::Util::TamsuSingleton<BuildData> {
public:
    BuildMap buildMap;

    // Raises SavedStateError naming "BuildData" when its text is damaged or
    // it holds no text; the map is left as it was then.
    void LoadData();
    void SaveData() const;
    // Level of building 0, which taps and idle time pay from.
    int MeditationLevel() const { return buildMap.Level(0); }
};
