// Feeds arbitrary bytes to the readers of the stored texts: the time span
// ("quickIdleTime", "remainIdleTime"), the date and time ("lastQuitTime")
// and the building map ("BuildData"). A text that reads must write back to
// a text that reads to the same value; one that does not read fails only
// in the documented way (no value, or std::invalid_argument).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "game/state/build_data.h"
#include "game/state/local_date_time.h"
#include "game/state/time_span.h"

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

template <class Value> void CheckRoundTrip(std::string_view text) {
    const std::optional<Value> value = Value::Parse(text);
    if (!value) {
        return;
    }
    const std::string written = value->ToString();
    const std::optional<Value> again = Value::Parse(written);
    Require(again.has_value());
    Require(again->ToString() == written);
}

void CheckBuildMap(std::string_view text) {
    BuildMap map;
    try {
        map = BuildMap::FromJson(text);
    } catch (const std::invalid_argument&) {
        return;
    }
    const std::string written = map.ToJson();
    const BuildMap again = BuildMap::FromJson(written);
    Require(again.size() == map.size());
    for (std::size_t i = 0; i < map.size(); ++i) {
        Require(again.at(i).first == map.at(i).first);
        Require(again.Level(again.at(i).first) == map.Level(map.at(i).first));
    }
    Require(again.ToJson() == written);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckRoundTrip<TimeSpan>(text);
    CheckRoundTrip<LocalDateTime>(text);
    CheckBuildMap(text);
    return 0;
}
