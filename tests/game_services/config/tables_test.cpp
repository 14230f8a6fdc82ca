/*
 * Checks how parsed rows become tables with lookup by ID, and how three tables become one Tables
 * object. The first tests build single tables and look at row order, lookup, the link between map
 * and list, and the errors for repeated or bad rows. The later ones go through the Tables
 * constructor, which takes a loader function, and through Tables::FromTexts, which takes the texts
 * by address and a sink for error lines. The failure cases start from ValidTexts and spoil one
 * entry, so the expected error can have one cause.
 */
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "game_services/config/table_format_error.h"
#include "game_services/config/table_key_errors.h"
#include "game_services/config/tables.h"

namespace cfg {
namespace {

// The later tests rely on these contents: two levels, one build with logo_build0, and one
// challenge with ID 1, MaxHp 10 and Reward 100.
constexpr std::string_view kLevels = R"([{"ID":0,"Name":"练气","Rate":1},{"ID":1,"Name":"筑基","Rate":1}])";
constexpr std::string_view kBuilds =
    R"([{"ID":0,"Name":"心法","GetXiuwei":1,"NeedBase":10,"Logo":"logo_build0","NeedRealm":0}])";
constexpr std::string_view kChallenges = R"([{"ID":1,"MaxHp":10,"Reward":100}])";

// Builds a new set on each call, so a test can alter its copy without touching another's.
TableTexts ValidTexts() {
    return {{"tblevel", std::string(kLevels)},
            {"tbbuild", std::string(kBuilds)},
            {"tbchallenge", std::string(kChallenges)}};
}

// Collects what the loader reports, as a log sink would.
struct ErrorLines {
    std::vector<std::string> lines;
    // The returned function holds a pointer to this object, which therefore has to stay in place
    // and outlive the load that reports to it.
    TableErrorSink Sink() {
        return [this](const std::string& line) { lines.push_back(line); };
    }
};

// At this level a root that is neither array nor object gives an empty table without an error.
// Tables::FromTexts is stricter and raises TableRootError for such a text.
TEST(RowTableRoot, GivesTheRowsOfAnArrayOrOfAnObjectsMembersAndNothingElse) {
    struct RootCase {
        std::string_view label;
        std::string_view json;
        std::vector<int> ids;
    };
    // The IDs 7, -3, 2 are unsorted and include a negative one, so sorting or using the ID as an
    // index would show. In the object root, "z" stands before "a" and its row must come first; the
    // member names play no part as IDs.
    const std::vector<RootCase> cases{
        {"empty array", "[]", {}},
        {"rows in any ID order keep file order",
         R"([{"ID":7,"MaxHp":1,"Reward":1},{"ID":-3,"MaxHp":1,"Reward":1},
                                                     {"ID":2,"MaxHp":1,"Reward":1}])",
         {7, -3, 2}},
        {"object root in member order",
         R"({"z":{"ID":5,"MaxHp":1,"Reward":1},"a":{"ID":4,"MaxHp":1,"Reward":1}})",
         {5, 4}},
        {"empty object", "{}", {}},
        {"number root", "12", {}},
        {"string root", R"("rows")", {}},
        {"true root", "true", {}},
        {"false root", "false", {}},
        {"null root", "null", {}},
    };
    for (const RootCase& rootCase : cases) {
        SCOPED_TRACE(std::string(rootCase.label));
        const TBChallenge table(Json::parse(rootCase.json));
        std::vector<int> ids;
        for (const Challenge& row : table.DataList()) {
            ids.push_back(row.ID);
            // Addresses are compared, not contents: both lookups must return the very row in the
            // list, not a copy.
            EXPECT_EQ(&table.Get(row.ID), &row);
            EXPECT_EQ(&table[row.ID], &row);
        }
        EXPECT_EQ(ids, rootCase.ids);
        // An equal count shows that no row is missing from the map and that it holds no extra
        // ones.
        EXPECT_EQ(table.DataMap().size(), rootCase.ids.size());
    }
}

TEST(RowTableLookup, RaisesMissingKeyForAnAbsentIdAndGetOrDefaultGivesNothing) {
    const TBLevel empty(Json::parse("[]"));
    // Absence is an ordinary answer here, a null pointer, whereas Get and operator[] throw.
    EXPECT_EQ(empty.GetOrDefault(0), nullptr);
    try {
        static_cast<void>(empty.Get(0));
        FAIL() << "found a row in an empty table";
    } catch (const MissingKeyError& error) {
        EXPECT_STREQ(error.what(), "table 'tblevel' has no row with ID 0");
        EXPECT_EQ(error.Key(), "0");
    }
    const TBLevel levels(Json::parse(kLevels));
    EXPECT_EQ(levels.Get(1).Name, "筑基");
    // Unlike std::map, operator[] does not insert a row for an absent ID; levels holds 0 and 1, so
    // 2 throws.
    EXPECT_THROW(static_cast<void>(levels[2]), MissingKeyError);
}

// A vector moves its elements when it grows, so map pointers taken while the list is still growing
// could be left dangling. 5000 rows are enough to bring such moves about.
TEST(RowTableStorage, MapPointsAtTheListRowsOfALargeTable) {
    Json root = Json::array();
    for (int id = 0; id < 5000; ++id) {
        // IDs run down from 4999 to 0, so an ID differs from its list position: the first row has
        // ID 4999, the last has ID 0.
        root.push_back({{"ID", 4999 - id}, {"MaxHp", 1}, {"Reward", id}});
    }
    const TBChallenge table(root);
    ASSERT_EQ(table.DataList().size(), 5000U);
    for (std::size_t index = 0; index < table.DataList().size(); ++index) {
        const Challenge& row = table.DataList()[index];
        // at() throws for an ID the map lacks, so a lost row fails the test as surely as a wrong
        // pointer.
        EXPECT_EQ(table.DataMap().at(row.ID), &row);
    }
}

// The IDs are 1, 2, 1 and then a row without an ID. That last row would raise TableFormatError if
// read, so getting DuplicateKeyError shows that IDs are checked as rows come in and reading stops
// at the repeat. Positions count from 0: element 2 clashes with element 0.
TEST(RowTableErrors, DuplicateIdFailsAtTheSecondRow) {
    try {
        const TBChallenge table(Json::parse(R"([{"ID":1,"MaxHp":1,"Reward":1},{"ID":2,"MaxHp":1,"Reward":1},
                                                {"ID":1,"MaxHp":1,"Reward":1},{"bad":true}])"));
        FAIL() << "a repeated ID was accepted";
    } catch (const DuplicateKeyError& error) {
        EXPECT_EQ(error.Id(), 1);
        EXPECT_EQ(error.Element(), 2U);
        EXPECT_EQ(error.FirstElement(), 0U);
        EXPECT_STREQ(error.what(), "table 'tbchallenge' element 2: ID 1 is already used by element 0");
    }
}

TEST(RowTableErrors, BadElementIsLocatedInItsTable) {
    try {
        // The first row is complete and the second lacks NeedRealm, so the error must carry
        // position 1 and the table's name as well as the member.
        const TBBuild table(Json::parse(std::string(R"([{"ID":0,"Name":"a","GetXiuwei":1,"NeedBase":1,"Logo":"l",
                                                        "NeedRealm":0},
                                                       {"ID":1,"Name":"b","GetXiuwei":1,"NeedBase":1,"Logo":"l"}])")));
        FAIL() << "a row without NeedRealm was accepted";
    } catch (const TableFormatError& error) {
        EXPECT_EQ(error.Table(), "tbbuild");
        EXPECT_EQ(error.Element(), 1U);
        EXPECT_EQ(error.Describe(), "table 'tbbuild' element 1: member 'NeedRealm' is missing");
    }
}

TEST(TablesConstructor, AsksForTheTablesInOrderAndStopsAtTheFirstFailure) {
    std::vector<std::string> asked;
    // Makes a loader that returns valid JSON for each table but the named one. It records an
    // address before answering, so the failing request is in the list too.
    const auto loaderFailingAt = [&asked](std::string_view failing) {
        return [&asked, failing](std::string_view address) {
            asked.emplace_back(address);
            const TableTexts texts = ValidTexts();
            // The failing table is well-formed JSON whose ID is a string, so the fault arises
            // while its row is read and not in the parser.
            return address == failing ? Json::parse(R"([{"ID":"0"}])") : Json::parse(texts.find(address)->second);
        };
    };
    EXPECT_THROW(Tables{loaderFailingAt("tbbuild")}, TableFormatError);
    // tbchallenge is absent: once tbbuild has failed, the third table is not even asked for.
    EXPECT_EQ(asked, (std::vector<std::string>{"tblevel", "tbbuild"}));

    asked.clear();
    // "none" matches no address, so the same loader now serves all three tables.
    const Tables tables{loaderFailingAt("none")};
    EXPECT_EQ(asked, (std::vector<std::string>{"tblevel", "tbbuild", "tbchallenge"}));
    EXPECT_EQ(tables.TBLevel.DataList().size(), 2U);
    EXPECT_EQ(tables.TBBuild.Get(0).Logo, "logo_build0");
    EXPECT_EQ(tables.TBChallenge.Get(1).Reward, 100);
}

TEST(TablesFromTexts, BuildsAllThreeTablesAndIgnoresOtherAddresses) {
    TableTexts texts = ValidTexts();
    // This text would raise a parse error if it were looked at, so a successful load shows that
    // unknown addresses are left unparsed.
    texts.emplace("tbextra", "this is { not json");
    ErrorLines errors;
    const std::unique_ptr<Tables> tables = Tables::FromTexts(texts, errors.Sink());
    ASSERT_NE(tables, nullptr);
    EXPECT_EQ(tables->TBLevel.Get(1).Name, "筑基");
    EXPECT_EQ(tables->TBBuild.DataList().size(), 1U);
    EXPECT_EQ(tables->TBChallenge.Get(1).MaxHp, 10);
    EXPECT_TRUE(errors.lines.empty());
}

// Every failure leaves nothing to publish and reports one line that names
// the table at fault; the error keeps its own type.
TEST(TablesFromTexts, FailuresPublishNothingAndNameTheTable) {
    // The address given to these three helpers has to be one of the valid ones, because the result
    // of find is used without a check.
    const auto without = [](std::string_view address) {
        TableTexts texts = ValidTexts();
        texts.erase(texts.find(address));
        return texts;
    };
    const auto with = [](std::string_view address, std::string text) {
        TableTexts texts = ValidTexts();
        texts.find(address)->second = std::move(text);
        return texts;
    };
    const auto renamed = [](std::string_view address, std::string newAddress) {
        TableTexts texts = ValidTexts();
        // A key cannot be changed while it is in the map. Taking the node out, renaming it and
        // putting it back keeps its text and leaves the old address empty.
        auto node = texts.extract(texts.find(address));
        node.key() = std::move(newAddress);
        texts.insert(std::move(node));
        return texts;
    };
    // One value for each exception type that the loop below catches, so a case states the type it
    // expects as well as the line.
    enum class Expect { MissingKey, DuplicateKey, Format, Parse, Root };
    struct FailureCase {
        std::string_view label;
        TableTexts texts;
        Expect error;
        // Compared as a prefix. Parse errors give just the table's name here, leaving the JSON
        // library's own wording out of the test.
        std::string_view line;
    };
    // The missing tbchallenge is the last table read, so it shows that two finished tables are not
    // handed out alone. 1e400 overflows a double and already fails in the parser, unlike 1e19,
    // which parses and is refused later by the row. A root such as 3 is valid JSON, so it passes
    // the parser and is refused for its kind.
    const std::vector<FailureCase> cases{
        {"tbchallenge missing after two tables were built", without("tbchallenge"), Expect::MissingKey,
         "no table text at the address 'tbchallenge'"},
        {"address differs in letter case", renamed("tblevel", "TBLevel"), Expect::MissingKey,
         "no table text at the address 'tblevel'"},
        {"address with an extension", renamed("tbbuild", "tbbuild.json"), Expect::MissingKey,
         "no table text at the address 'tbbuild'"},
        {"duplicate ID", with("tblevel", R"([{"ID":0,"Name":"a","Rate":1},{"ID":0,"Name":"b","Rate":1}])"),
         Expect::DuplicateKey, "table 'tblevel' element 1: ID 0 is already used by element 0"},
        {"bad row", with("tbchallenge", R"([{"ID":1,"MaxHp":10,"Reward":100},{"ID":2,"MaxHp":20}])"), Expect::Format,
         "table 'tbchallenge' element 1: member 'Reward' is missing"},
        {"malformed JSON", with("tbbuild", R"([{"ID":0,)"), Expect::Parse, "table 'tbbuild': "},
        {"empty text", with("tbbuild", ""), Expect::Parse, "table 'tbbuild': "},
        {"number beyond double range", with("tbchallenge", R"([{"ID":1e400,"MaxHp":1,"Reward":1}])"), Expect::Parse,
         "table 'tbchallenge': "},
        {"number root", with("tblevel", "3"), Expect::Root, "table 'tblevel': the text is a JSON number, not a list"},
        {"string root", with("tbbuild", R"("rows")"), Expect::Root, "table 'tbbuild': the text is a JSON string"},
        {"true root", with("tbchallenge", "true"), Expect::Root, "table 'tbchallenge': the text is a JSON boolean"},
        {"null root", with("tbchallenge", "null"), Expect::Root, "table 'tbchallenge': the text is a JSON null"},
    };
    for (const FailureCase& failure : cases) {
        SCOPED_TRACE(std::string(failure.label));
        ErrorLines errors;
        std::unique_ptr<Tables> published;
        try {
            // When the call throws, the assignment does not take place and published stays null,
            // which is checked after the catch blocks.
            published = Tables::FromTexts(failure.texts, errors.Sink());
            ADD_FAILURE() << "the tables were built";
        } catch (const MissingKeyError&) {
            EXPECT_EQ(failure.error, Expect::MissingKey);
        } catch (const DuplicateKeyError&) {
            EXPECT_EQ(failure.error, Expect::DuplicateKey);
        } catch (const TableFormatError&) {
            EXPECT_EQ(failure.error, Expect::Format);
        } catch (const Json::parse_error&) {
            EXPECT_EQ(failure.error, Expect::Parse);
        } catch (const TableRootError&) {
            EXPECT_EQ(failure.error, Expect::Root);
        }
        EXPECT_EQ(published, nullptr);
        // Has to be an ASSERT, since the next line reads the first entry. The count of 1 also
        // rules out a failure that is reported twice or not at all.
        ASSERT_EQ(errors.lines.size(), 1U);
        EXPECT_EQ(errors.lines[0].substr(0, failure.line.size()), failure.line) << errors.lines[0];
    }
}

} // namespace
} // namespace cfg
