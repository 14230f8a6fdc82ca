/*
 * Checks typed reading of JSON members: values, defaults, nested objects and lists, and the errors
 * for what does not fit. A reader is built from a parsed document and a source name, and that name
 * starts the messages checked here. It also keeps track of which members were read, so
 * RejectUnknown() belongs after the last read.
 */
#include "engine/settings/settings_reader.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/settings/settings_error.h"

namespace {

using engine::SettingsError;
using engine::SettingsReader;

TEST(SettingsReaderTest, ReadsMembersAndDefaults) {
    const auto document = nlohmann::json::parse(
        R"({"name": "x", "on": true, "count": 3, "delay": 1.5, "blank": null,
            "inner": {"code": 7}, "list": [{"v": 1}, {"v": 2}]})");
    SettingsReader reader(document, "file.json");
    EXPECT_EQ(reader.String("name"), "x");
    EXPECT_EQ(reader.String("other", "fallback"), "fallback");
    // A member that is present but null gives the same empty result as one that is absent.
    EXPECT_FALSE(reader.OptionalString("blank").has_value());
    EXPECT_TRUE(reader.Bool("on"));
    EXPECT_FALSE(reader.Bool("off", false));
    EXPECT_EQ(reader.Int("count"), 3);
    EXPECT_DOUBLE_EQ(reader.Number("delay"), 1.5);
    EXPECT_EQ(reader.Object("inner").Int("code"), 7);
    auto list = reader.Objects("list");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].Int("v"), 2);
    // Passes because each top-level member has been asked for by now, "blank" included. The
    // defaults for "other" and "off" do not matter, as the document has no such members.
    EXPECT_NO_THROW(reader.RejectUnknown());
}

TEST(SettingsReaderTest, ErrorsNameTheSourceAndTheMemberButNeverTheValue) {
    // The token and "secret-value" are planted so that a message quoting a value can be
    // recognised. "typo" causes no error here, since RejectUnknown() is not called.
    const auto document = nlohmann::json::parse(
        R"({"token": 12345, "flag": "yes", "big": 1e12, "inner": {"list": [{"v": "secret-value"}]}, "typo": 1})");
    struct Case {
        const char* expected;
        std::function<void(const SettingsReader&)> read;
    };
    // 1e12 is refused by Int() although its value is whole. The last case goes through an object
    // and a list, and the message must give the full path, index included.
    const Case cases[] = {
        {"file.json: member 'missing' is missing", [](const SettingsReader& r) { r.String("missing"); }},
        {"file.json: member 'token' must be a string", [](const SettingsReader& r) { r.String("token"); }},
        {"file.json: member 'flag' must be true or false", [](const SettingsReader& r) { r.Bool("flag"); }},
        {"file.json: member 'big' must be a whole number", [](const SettingsReader& r) { r.Int("big"); }},
        {"file.json: member 'inner.list[0].v' must be a number",
         [](const SettingsReader& r) { r.Object("inner").Objects("list")[0].Number("v"); }},
    };
    for (const Case& c : cases) {
        // A new reader for each case, so nothing carries over from the one before.
        SettingsReader reader(document, "file.json");
        try {
            c.read(reader);
            ADD_FAILURE() << "no error for " << c.expected;
        } catch (const SettingsError& e) {
            const std::string message = e.what();
            // rfind with position 0 can match only at the start, so this means "begins with"; the
            // message may go on after it.
            EXPECT_EQ(message.rfind(c.expected, 0), 0u) << message;
            EXPECT_EQ(message.find("secret-value"), std::string::npos) << message;
            EXPECT_EQ(message.find("12345"), std::string::npos) << message;
        }
    }
}

TEST(SettingsReaderTest, AMemberNothingReadsIsAnError) {
    const auto document = nlohmann::json::parse(R"({"ClientID": "a", "ClientId": "b"})");
    SettingsReader reader(document, "file.json");
    // Reads one of two names that differ only in the case of the last letter. Names compared
    // without regard to case would let the other one through.
    reader.String("ClientID");
    try {
        reader.RejectUnknown();
        FAIL() << "no error";
    } catch (const SettingsError& e) {
        EXPECT_STREQ(e.what(), "file.json: member 'ClientId' is not a known member");
    }
}

TEST(SettingsReaderTest, RefusesADocumentThatIsNotAnObject) {
    const auto document = nlohmann::json::parse("[1, 2]");
    // The constructor itself refuses the array, before any member is asked for.
    EXPECT_THROW(SettingsReader(document, "file.json"), SettingsError);
}

} // namespace
