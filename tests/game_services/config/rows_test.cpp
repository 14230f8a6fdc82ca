/*
 * Checks how one JSON element becomes a config row, and which error comes out when it cannot. Most
 * tests are tables of RowCase entries run through CheckCases, which compares either the row's text
 * form or the failing member and reason. The cases pin down the member order in which faults are
 * found, the truncation of fractions and the exact edges of the 32-bit and 64-bit ranges. The
 * remaining tests cover the number readers directly, the wording of errors, the type ids and the
 * constructors that take plain values.
 */
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "game_services/config/build.h"
#include "game_services/config/challenge.h"
#include "game_services/config/level.h"
#include "game_services/config/row_reader.h"
#include "game_services/config/table_format_error.h"

namespace cfg {
namespace {

using Reason = TableFormatError::Reason;

// One element and what reading it gives: the row's text form, or the
// member and reason of the TableFormatError it raises.
struct RowCase {
    std::string_view label;
    std::string_view json;
    // Compared when the row is expected to read; Fails leaves it empty.
    std::string_view text;
    // Empty means the element must read as a row, so successful cases can leave out this field and
    // the next.
    std::string_view failingMember = {};
    // Looked at only together with a failingMember; the default has no effect on a successful
    // case.
    Reason reason = Reason::MissingMember;
};

// Exists so that a failing case need not spell out the unused text between the JSON and the
// member.
RowCase Fails(std::string_view label, std::string_view json, std::string_view member, Reason reason) {
    return {label, json, {}, member, reason};
}

// Row needs a constructor from Json, a ToString, and TableFormatError as its way of refusing an
// element. Failures are recorded without stopping, so one bad case does not hide those after it.
template <class Row> void CheckCases(const std::vector<RowCase>& cases) {
    for (const RowCase& rowCase : cases) {
        SCOPED_TRACE(std::string(rowCase.label));
        // Parsed outside the try block, so a typing slip in a case's JSON surfaces as a parse
        // error and cannot pass for the expected row error.
        const Json element = Json::parse(rowCase.json);
        if (rowCase.failingMember.empty()) {
            EXPECT_EQ(Row(element).ToString(), rowCase.text);
            continue;
        }
        try {
            const Row row(element);
            // Reached when the constructor accepted an element it should refuse; the printed row
            // shows what it made of it. An exception of another type is not caught here and fails
            // the test.
            ADD_FAILURE() << "read as " << row.ToString();
        } catch (const TableFormatError& error) {
            EXPECT_EQ(error.Member(), rowCase.failingMember);
            EXPECT_EQ(error.GetReason(), rowCase.reason);
        }
    }
}

// Members are found by exact name, so order and extra members do not matter but letter case does:
// "id" leaves ID missing. Reading stops at the first fault, which is why {"ID":"x","Name":5}
// reports ID although Name is wrong too.
TEST(BuildRow, ReadsMembersByNameWhateverTheirOrder) {
    // The NeedBase cases follow from double precision. 2^53 + 1 lies halfway between two doubles
    // and rounds to the even one, 9007199254740992. -2^63 is itself a double and is accepted. Near
    // the top, doubles are 1024 apart, so 2^63 - 1024 is the last one that fits, while 2^63 - 1
    // rounds up to 2^63 and is out of range.
    CheckCases<Build>({
        {"declaration order", R"({"ID":3,"Name":"丹炉","GetXiuwei":5,"NeedBase":40,"Logo":"logo_a","NeedRealm":2})",
         "{ ID:3,Name:丹炉,GetXiuwei:5,NeedBase:40,Logo:logo_a,NeedRealm:2,}"},
        {"other order and an extra member",
         R"({"NeedRealm":2,"Logo":"logo_a","Extra":[1],"NeedBase":40,"GetXiuwei":5,"Name":"丹炉","ID":3})",
         "{ ID:3,Name:丹炉,GetXiuwei:5,NeedBase:40,Logo:logo_a,NeedRealm:2,}"},
        {"empty name and logo", R"({"ID":0,"Name":"","GetXiuwei":0,"NeedBase":0,"Logo":"","NeedRealm":0})",
         "{ ID:0,Name:,GetXiuwei:0,NeedBase:0,Logo:,NeedRealm:0,}"},
        {"NeedBase 2^53 + 1 is held as a double",
         R"({"ID":1,"Name":"a","GetXiuwei":1,"NeedBase":9007199254740993,"Logo":"l","NeedRealm":0})",
         "{ ID:1,Name:a,GetXiuwei:1,NeedBase:9007199254740992,Logo:l,NeedRealm:0,}"},
        {"NeedBase at the lowest 64-bit value",
         R"({"ID":1,"Name":"a","GetXiuwei":1,"NeedBase":-9223372036854775808,"Logo":"l","NeedRealm":0})",
         "{ ID:1,Name:a,GetXiuwei:1,NeedBase:-9223372036854775808,Logo:l,NeedRealm:0,}"},
        {"NeedBase at the largest double below 2^63",
         R"({"ID":1,"Name":"a","GetXiuwei":1,"NeedBase":9223372036854774784,"Logo":"l","NeedRealm":0})",
         "{ ID:1,Name:a,GetXiuwei:1,NeedBase:9223372036854774784,Logo:l,NeedRealm:0,}"},
        Fails("only NeedRealm missing", R"({"ID":1,"Name":"a","GetXiuwei":1,"NeedBase":1,"Logo":"l"})", "NeedRealm",
              Reason::MissingMember),
        Fails("ID written in lower case", R"({"id":1,"Name":"a","GetXiuwei":1,"NeedBase":1,"Logo":"l","NeedRealm":0})",
              "ID", Reason::MissingMember),
        Fails("ID as a string", R"({"ID":"3","Name":"a","GetXiuwei":1,"NeedBase":1,"Logo":"l","NeedRealm":0})", "ID",
              Reason::WrongKind),
        Fails("Name as a number", R"({"ID":3,"Name":5,"GetXiuwei":1,"NeedBase":1,"Logo":"l","NeedRealm":0})", "Name",
              Reason::WrongKind),
        Fails("Logo null", R"({"ID":3,"Name":"a","GetXiuwei":1,"NeedBase":1,"Logo":null,"NeedRealm":0})", "Logo",
              Reason::WrongKind),
        Fails("GetXiuwei true", R"({"ID":3,"Name":"a","GetXiuwei":true,"NeedBase":1,"Logo":"l","NeedRealm":0})",
              "GetXiuwei", Reason::WrongKind),
        Fails("the first bad member is reported", R"({"ID":"x","Name":5})", "ID", Reason::WrongKind),
        Fails("GetXiuwei of 3e9 does not fit 32 bits",
              R"({"ID":3,"Name":"a","GetXiuwei":3e9,"NeedBase":1,"Logo":"l","NeedRealm":0})", "GetXiuwei",
              Reason::NumberOutOfRange),
        Fails("NeedBase of 1e19 does not fit 64 bits",
              R"({"ID":3,"Name":"a","GetXiuwei":1,"NeedBase":1e19,"Logo":"l","NeedRealm":0})", "NeedBase",
              Reason::NumberOutOfRange),
        // Held as a double, the largest 64-bit integer rounds up to 2^63.
        Fails("NeedBase written as the largest 64-bit integer",
              R"({"ID":3,"Name":"a","GetXiuwei":1,"NeedBase":9223372036854775807,"Logo":"l","NeedRealm":0})",
              "NeedBase", Reason::NumberOutOfRange),
    });
}

// The range applies to the truncated value: 2147483647.9 becomes 2147483647 and fits,
// -2147483648.9 becomes -2147483648 and fits, but 2147483648 does not. Truncation drops the
// fraction, so 25e-1, which is 2.5, gives 2 and -2.5 gives -2, not -3.
TEST(ChallengeRow, TruncatesNumbersTowardZeroWithinTheirWidth) {
    // Elements that are not objects have no members, so each reports ID, the first member asked
    // for, as missing. That includes [1,10,100]: an array is not matched to the members by
    // position.
    CheckCases<Challenge>({
        {"3.9 reads as 3", R"({"ID":3.9,"MaxHp":39,"Reward":1})", "{ ID:3,MaxHp:39,Reward:1,}"},
        {"-2.5 reads as -2", R"({"ID":-2.5,"MaxHp":0,"Reward":0})", "{ ID:-2,MaxHp:0,Reward:0,}"},
        {"exponent notation", R"({"ID":1e2,"MaxHp":1E3,"Reward":25e-1})", "{ ID:100,MaxHp:1000,Reward:2,}"},
        {"largest int, truncated", R"({"ID":2147483647.9,"MaxHp":-2147483648.9,"Reward":0})",
         "{ ID:2147483647,MaxHp:-2147483648,Reward:0,}"},
        Fails("one past the largest int", R"({"ID":2147483648,"MaxHp":1,"Reward":1})", "ID", Reason::NumberOutOfRange),
        Fails("one past the lowest int", R"({"ID":-2147483649,"MaxHp":1,"Reward":1})", "ID", Reason::NumberOutOfRange),
        Fails("MaxHp is needed though the game never reads it", R"({"ID":1,"Reward":1})", "MaxHp",
              Reason::MissingMember),
        Fails("Reward as a string", R"({"ID":1,"MaxHp":10,"Reward":"100"})", "Reward", Reason::WrongKind),
        Fails("an array element", R"([1,10,100])", "ID", Reason::MissingMember),
        Fails("a number element", "7", "ID", Reason::MissingMember),
        Fails("a string element", R"("row")", "ID", Reason::MissingMember),
        Fails("a null element", "null", "ID", Reason::MissingMember),
        Fails("a boolean element", "false", "ID", Reason::MissingMember),
        Fails("an empty object", "{}", "ID", Reason::MissingMember),
    });
}

// The members are read in the order ID, Name, Rate, so {"ID":9}, which lacks two of them, reports
// Name.
TEST(LevelRow, NeedsEveryMemberIncludingTheUnreadRate) {
    CheckCases<Level>({
        {"all members", R"({"ID":9,"Name":"登仙","Rate":55})", "{ ID:9,Name:登仙,Rate:55,}"},
        Fails("Rate missing", R"({"ID":9,"Name":"登仙"})", "Rate", Reason::MissingMember),
        Fails("Name missing before Rate", R"({"ID":9})", "Name", Reason::MissingMember),
        Fails("Name as an object", R"({"ID":9,"Name":{},"Rate":1})", "Name", Reason::WrongKind),
    });
}

// Numbers that JSON text cannot carry but a tree built in code can.
TEST(RowReader, RejectsNumbersThatAreNotFinite) {
    // NaN needs its own case: it compares false with both limits, so a check that asks whether the
    // number is below the minimum or above the maximum would let it through. The infinities do
    // fail such a check.
    for (const double number :
         {std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(number);
        // A list of pairs that start with a string builds a JSON object, here {"ID": number}, and
        // not an array.
        const Json element = {{"ID", number}};
        // The int and the long reader are separate functions, so each has to refuse the number
        // itself.
        EXPECT_THROW(static_cast<void>(ReadIntMember(element, "ID")), TableFormatError);
        EXPECT_THROW(static_cast<void>(ReadLongMember(element, "ID")), TableFormatError);
    }
}

// A row knows the member at fault but not its table or position; these are added to the same error
// afterwards. Each attempt has a FAIL behind it, so a read that succeeds cannot slip past the
// catch block.
TEST(TableFormatError, NamesTheMemberAndOnceLocatedTheTableAndElement) {
    try {
        static_cast<void>(Build(Json::parse(R"([])")));
        FAIL() << "an array read as a row";
    } catch (TableFormatError& error) {
        EXPECT_EQ(error.Describe(), "member 'ID' is missing (the element is an array, not an object)");
        // Needs the error caught by non-const reference, since it changes it. Describe gains the
        // table and element in front, while what() keeps its general text.
        error.SetLocation("tbbuild", 3);
        EXPECT_EQ(error.Describe(),
                  "table 'tbbuild' element 3: member 'ID' is missing (the element is an array, not an object)");
        EXPECT_STREQ(error.what(), "table element cannot be read as a row");
    }
    try {
        // ID is read without trouble first; 3e9 exceeds 2147483647, and the message prints the
        // double in its short form, 3e+09.
        static_cast<void>(Challenge(Json::parse(R"({"ID":1,"MaxHp":3e9,"Reward":1})")));
        FAIL() << "3e9 read as an int";
    } catch (const TableFormatError& error) {
        EXPECT_EQ(error.Describe(), "member 'MaxHp' holds 3e+09, outside the range of a 32-bit integer");
    }
    try {
        static_cast<void>(Level(Json::parse(R"({"ID":"1","Name":"a","Rate":1})")));
        FAIL() << "a string read as an int";
    } catch (const TableFormatError& error) {
        EXPECT_EQ(error.Describe(), "member 'ID' is a string, expected a number");
    }
}

// The ids are pinned as literals, so a changed hash or a renamed class shows up here. They agree
// with h = h * 31 + character, starting from 0, in 32-bit arithmetic on the name without its
// namespace: "Build" gives 64542286, and the longer "Challenge" wraps round to a negative number.
// An empty name leaves the starting 0.
TEST(RowTypeId, IsTheFixedHashOfTheBareClassName) {
    const Build build(0, "a", 1, 1, "l", 0);
    const Challenge challenge(1, 10, 100);
    const Level level(0, "练气", 100);
    // Going through base pointers proves that the id comes from the row's actual class, not from
    // the pointer's type.
    const std::vector<const RowBase*> rows{&build, &challenge, &level};
    EXPECT_EQ(rows[0]->GetTypeId(), 64542286);
    EXPECT_EQ(rows[1]->GetTypeId(), -888366013);
    EXPECT_EQ(rows[2]->GetTypeId(), 73313124);
    EXPECT_EQ(RowTypeId(""), 0);
}

TEST(FieldConstructor, SetsTheMembersAsGiven) {
    // The arguments follow the order in which ToString prints the members: ID, Name, GetXiuwei,
    // NeedBase, Logo, NeedRealm.
    const Build build(4, "剑冢", 1500, 60000, "logo_build4", 4);
    EXPECT_EQ(build.ToString(), "{ ID:4,Name:剑冢,GetXiuwei:1500,NeedBase:60000,Logo:logo_build4,NeedRealm:4,}");
    // The same values read from JSON must give the same text, which ties the two ways of building
    // a row together.
    EXPECT_EQ(Build::DeserializeBuild(
                  Json::parse(
                      R"({"ID":4,"Name":"剑冢","GetXiuwei":1500,"NeedBase":60000,"Logo":"logo_build4","NeedRealm":4})"))
                  .ToString(),
              build.ToString());
    EXPECT_EQ(Challenge::DeserializeChallenge(Json::parse(R"({"ID":2,"MaxHp":20,"Reward":300})")).Reward, 300);
    EXPECT_EQ(Level::DeserializeLevel(Json::parse(R"({"ID":1,"Name":"筑基","Rate":95})")).Name, "筑基");
}

} // namespace
} // namespace cfg
