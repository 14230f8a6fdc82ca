#pragma once

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// A clip that cannot be read: the message names the clip, the track and
// what is wrong with it.
class KeyframeClipError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a track of a clip drives on its part. Position, scale, rotation,
// alpha and colour blend linearly between keys; active and sprite hold each
// key's value until the next.
enum class KeyProperty { Position, Scale, Rotation, Alpha, Color, Active, Sprite };

// The value of a key: up to four numbers (x, y / scale / degrees / alpha /
// r, g, b, a / 0 or 1) or a sprite address.
struct KeyValue {
    std::array<float, 4> numbers{};
    std::string sprite;
};

struct Keyframe {
    double time = 0;
    KeyValue value;
};

// One part's property over time. `target` is a '/'-path below the object
// that plays the clip ("." for that object itself).
struct KeyframeTrack {
    std::string target;
    KeyProperty property = KeyProperty::Position;
    std::vector<Keyframe> keys; // ascending times

    // The value at `time`: before the first key the first, after the last
    // the last.
    KeyValue Sample(double time) const;
};

// How a clip played once ends: on the empty pose (its parts hidden), or
// holding its last pose (a scene that settles into place).
enum class ClipEnd { EmptyPose, Hold };

// A named animation: tracks of keyframes over a duration. Read from JSON:
//   {"duration": 1.2, "tracks": [
//     {"target": "Bolt", "property": "alpha", "keys": [[0, 0], [0.1, 1], [0.6, 0]]},
//     {"target": "Bolt", "property": "position", "keys": [[0, [0, 400]], [0.1, [0, 0]]]},
//     {"target": "Bolt", "property": "sprite", "keys": [[0, "bolt_a"], [0.05, "bolt_b"]]}]}
// The duration defaults to the last key of any track; "end": "hold" keeps
// the last pose of a clip played once ("empty", the default, hides its
// parts). Colours are [r, g, b, a] from 0 to 1; active keys are true/false.
class KeyframeClip {
public:
    static KeyframeClip FromJson(std::string name, const nlohmann::json& json);

    const std::string& Name() const { return m_name; }
    double Duration() const { return m_duration; }
    ClipEnd End() const { return m_end; }
    const std::vector<KeyframeTrack>& Tracks() const { return m_tracks; }

private:
    std::string m_name;
    double m_duration = 0;
    ClipEnd m_end = ClipEnd::EmptyPose;
    std::vector<KeyframeTrack> m_tracks;
};

} // namespace engine
