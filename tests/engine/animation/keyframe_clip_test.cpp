/*
 * Parses keyframe clips from JSON and checks the sampled values, the clip length and the messages
 * for malformed input. Parsing does the validation and throws an error that names the clip; a
 * parsed clip is then sampled track by track at a given time. Positions and alpha blend between
 * keys, while active flags and sprites hold until the next key.
 */
#include "engine/animation/keyframe_clip.h"

#include <string>

#include <gtest/gtest.h>

namespace {

using engine::KeyframeClip;
using engine::KeyframeClipError;

TEST(KeyframeClipTest, SamplesBlendOrHoldBetweenKeysAndClampOutside) {
    const KeyframeClip clip = KeyframeClip::FromJson("strike", nlohmann::json::parse(R"({"tracks": [
        {"target": "Bolt", "property": "position", "keys": [[0, [0, 400]], [1, [100, 0]]]},
        {"target": "Bolt", "property": "alpha", "keys": [[0.5, 1], [1.5, 0]]},
        {"target": "Bolt", "property": "active", "keys": [[0, true], [1, false]]},
        {"target": "Bolt", "property": "sprite", "keys": [[0, "a"], [0.25, "b"]]}]})"));
    // The alpha track ends last, at 1.5, so it sets the length although the other tracks stop
    // sooner.
    EXPECT_DOUBLE_EQ(clip.Duration(), 1.5) << "the last key of any track";
    // Tracks with a single value, such as alpha or active, fill numbers[0] and leave numbers[1] at
    // 0.
    struct Case {
        std::size_t track;
        double time;
        float first;
        float second;
    };
    // Position at 0.5 is halfway between (0, 400) and (100, 0), so (50, 200). Alpha at 1 is
    // halfway through its span from 0.5 to 1.5, so 0.5. Times before the first key or after the
    // last take that key's value. The active flag is still 1 at 0.99 and turns to 0 exactly at its
    // key.
    for (const Case& c : {Case{0, -1, 0, 400}, Case{0, 0.5, 50, 200}, Case{0, 2, 100, 0}, Case{1, 0, 1, 0},
                          Case{1, 1, 0.5f, 0}, Case{1, 9, 0, 0}, Case{2, 0.99, 1, 0}, Case{2, 1, 0, 0}}) {
        const auto value = clip.Tracks()[c.track].Sample(c.time);
        EXPECT_FLOAT_EQ(value.numbers[0], c.first) << "track " << c.track << " at " << c.time;
        EXPECT_FLOAT_EQ(value.numbers[1], c.second) << "track " << c.track << " at " << c.time;
    }
    // The sprite changes at 0.25, so 0.2 still gives the first and 0.3 the second.
    EXPECT_EQ(clip.Tracks()[3].Sample(0.2).sprite, "a");
    EXPECT_EQ(clip.Tracks()[3].Sample(0.3).sprite, "b");
}

TEST(KeyframeClipTest, AnExplicitDurationOutlastsTheKeys) {
    const KeyframeClip clip = KeyframeClip::FromJson(
        "hold", nlohmann::json::parse(
                    R"({"duration": 3, "tracks": [{"target": ".", "property": "scale", "keys": [[0, 1]]}]})"));
    // The single key lies at 0, so the 3 comes from the "duration" field.
    EXPECT_DOUBLE_EQ(clip.Duration(), 3);
    // Without an "end" field a clip ends on the empty pose.
    EXPECT_EQ(clip.End(), engine::ClipEnd::EmptyPose);
    // An empty track list is accepted.
    EXPECT_EQ(KeyframeClip::FromJson("settle", nlohmann::json::parse(R"({"end": "hold", "tracks": []})")).End(),
              engine::ClipEnd::Hold);
}

TEST(KeyframeClipTest, BadClipsNameTheClipTrackAndProblem) {
    struct Case {
        const char* json;
        const char* expected;
    };
    // The text is well-formed JSON in each case, so the parser accepts it and the error comes from
    // the clip's own rules. The expected text is a fragment of the message.
    for (const Case& c : {
             Case{R"([])", "clip 'ani': must be an object"},
             Case{R"({"tracks": 3})", "\"tracks\" must be a list"},
             Case{R"({"tracks": [{"target": "A", "property": "glow", "keys": [[0, 1]]}]})",
                  "track 0: unknown property 'glow'"},
             Case{R"({"tracks": [{"target": "A", "property": "alpha", "keys": []}]})", "track 0: needs"},
             Case{R"({"tracks": [{"target": "A", "property": "alpha", "keys": [[1, 1], [0.5, 0]]}]})",
                  "must not go back"},
             Case{R"({"tracks": [{"target": "A", "property": "position", "keys": [[0, 1]]}]})", "[x, y]"},
             Case{R"({"tracks": [{"target": "A", "property": "color", "keys": [[0, [1, 1]]]}]})", "[r, g, b, a]"},
             Case{R"({"tracks": [{"target": "A", "property": "active", "keys": [[0, 1]]}]})", "true or false"},
             Case{R"({"tracks": [{"target": "A", "property": "alpha", "keys": [[-1, 1]]}]})", "at least 0"},
             Case{R"({"duration": -2, "tracks": []})", "\"duration\" must be"},
             Case{R"({"end": "loop", "tracks": []})", "\"end\" must be"},
         }) {
        try {
            (void)KeyframeClip::FromJson("ani", nlohmann::json::parse(c.json));
            // Without this, a clip that is wrongly accepted would pass the test, as the checks sit
            // in the catch block.
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const KeyframeClipError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
            // The clip name has to be in the message whichever rule was broken.
            EXPECT_NE(std::string(e.what()).find("clip 'ani'"), std::string::npos) << e.what();
        }
    }
}

} // namespace
