// Typed getters and setters: the conversion table, the errors and their exact
// texts, defaults, and dates kept as texts.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/values/DateClock.h"
#include "platform/values/ValueErrors.h"
#include "tests/savegame/tree/RecordingStorage.h"
#include "tests/support/ErrorOf.h"

using namespace Morvane::SaveGameSystem;
using namespace Morvane::SaveGameSystem::Testing;
using platform::DateTime;
using platform::Decimal;

using testsupport::ErrorOf;

// Checks what a save node gives back after each kind of value is set, through one node per test
// taken from a database on a recording storage. A setter fixes the node's kind and value, and a
// getter then converts that value or throws. The kind decides which getters work: numeric kinds
// and bool convert among themselves, text answers the string and date getters, and an object node
// answers none of the getters tried on it. A default passed to a getter counts only while the node
// is undefined.
class SaveNodeValue : public ::testing::Test {
protected:
    RecordedDatabase rec = MakeRecordedDatabase();
    SGNodePtr Node(const char* key) { return rec.db["values"][key]; }
};

TEST_F(SaveNodeValue, UndefinedGivesTheDefaultAndAnyValueGivesItself) {
    SGNodePtr n = Node("n");
    EXPECT_EQ(n->GetInt(5), 5);
    EXPECT_EQ(n->GetString("d"), "d");
    EXPECT_EQ(n->GetBool(true), true);
    EXPECT_EQ(n->GetDecimal(Decimal(9)), Decimal(9));
    EXPECT_EQ(n->GetInt(), 0);
    // A stored zero is a value, so the default 5 no longer applies. The empty text below follows
    // the same rule and does not fall back to "d".
    n->SetInt(0);
    EXPECT_EQ(n->GetInt(5), 0);
    n->SetString("");
    EXPECT_EQ(n->GetString("d"), "");
}

TEST_F(SaveNodeValue, ConversionTable) {
    SGNodePtr n = Node("n");
    // The set and check steps share the one node n, so each row overwrites the kind and value the
    // row before it left.
    struct Case {
        const char* name;
        std::function<void()> set;
        std::function<void()> check;
    };
    // Float to int cuts towards zero (2.7 gives 2, -2.7 gives -2) and saturates when too large,
    // while long to int keeps the low 32 bits, so 2^32+1 gives 1. A decimal outside the int range
    // throws instead. Bool follows the int result, which is why 0.5 is false and 1.5 is true. The
    // long 9007199254740993 is 2^53+1, which no double holds, so the decimal cannot be reached by
    // way of a double.
    const Case cases[] = {
        {"float 2.7 to int", [&] { n->SetFloat(2.7f); }, [&] { EXPECT_EQ(n->GetInt(), 2); }},
        {"float -2.7 to int", [&] { n->SetFloat(-2.7f); }, [&] { EXPECT_EQ(n->GetInt(), -2); }},
        {"float 0.5 to bool", [&] { n->SetFloat(0.5f); }, [&] { EXPECT_FALSE(n->GetBool()); }},
        {"float 1.5 to bool", [&] { n->SetFloat(1.5f); }, [&] { EXPECT_TRUE(n->GetBool()); }},
        {"float to decimal, 7 digits", [&] { n->SetFloat(1.1f); },
         [&] { EXPECT_EQ(n->GetDecimal().ToString(), "1.1"); }},
        {"float 1e20 to int saturates", [&] { n->SetFloat(1e20f); },
         [&] { EXPECT_EQ(n->GetInt(), 2147483647); }},
        {"float NaN to long is 0", [&] { n->SetFloat(std::nanf("")); }, [&] { EXPECT_EQ(n->GetLong(), 0); }},
        {"long 2^32+1 to int", [&] { n->SetLong(4294967297LL); }, [&] { EXPECT_EQ(n->GetInt(), 1); }},
        {"long to float", [&] { n->SetLong(3); }, [&] { EXPECT_EQ(n->GetFloat(), 3.0f); }},
        {"long to decimal exact", [&] { n->SetLong(9007199254740993LL); },
         [&] { EXPECT_EQ(n->GetDecimal().ToString(), "9007199254740993"); }},
        {"decimal 3.99 to int", [&] { n->SetDecimal(Decimal::Parse("3.99")); },
         [&] { EXPECT_EQ(n->GetInt(), 3); }},
        {"decimal 1e10 to long", [&] { n->SetDecimal(Decimal(10000000000LL)); },
         [&] { EXPECT_EQ(n->GetLong(), 10000000000LL); }},
        {"decimal 1e10 to int overflows", [&] { n->SetDecimal(Decimal(10000000000LL)); },
         [&] { EXPECT_THROW(n->GetInt(), platform::OverflowError); }},
        {"decimal 1e10 to bool overflows", [&] { n->SetDecimal(Decimal(10000000000LL)); },
         [&] { EXPECT_THROW(n->GetBool(), platform::OverflowError); }},
        {"decimal 0.5 to bool", [&] { n->SetDecimal(Decimal::Parse("0.5")); },
         [&] { EXPECT_FALSE(n->GetBool()); }},
        {"decimal keeps its scale", [&] { n->SetDecimal(Decimal::Parse("12.50")); },
         [&] { EXPECT_EQ(n->GetDecimal().ToString(), "12.50"); }},
        {"bool true to int", [&] { n->SetBool(true); },
         [&] {
             EXPECT_EQ(n->GetInt(), 1);
             // Reading a bool as an int must leave the stored kind alone, or the next record would
             // be written with another type.
             EXPECT_EQ(n->GetNodeType(), NodeType::Bool);
         }},
        {"int to bool", [&] { n->SetInt(-3); },
         [&] {
             EXPECT_TRUE(n->GetBool());
             EXPECT_EQ(n->GetLong(), -3);
         }},
        {"int to decimal", [&] { n->SetInt(200); }, [&] { EXPECT_EQ(n->GetDecimal().ToString(), "200"); }},
    };
    for (const auto& c : cases) {
        // Names the row in a failure message, since the checks run inside closures that all rows
        // reach from the same loop.
        SCOPED_TRACE(c.name);
        c.set();
        c.check();
    }
}

TEST_F(SaveNodeValue, DecimalGivesTheNearestFloat) {
    // Each decimal lies just above or below a point halfway between two floats;
    // rounding it to a double first lands on that point, and a second rounding
    // to float then goes the wrong way.
    const float one = 1.0f;
    // The next float after 1 is 1 + 2^-23, so the midpoint is 1 + 2^-24. A tie goes to the even
    // neighbour, 1.0, so a route through double would give 1.0 for the first row, where nextUp is
    // nearest.
    const float nextUp = std::nextafter(one, 2.0f);
    struct Case {
        const char* text;
        float nearest;
    };
    const Case cases[] = {
        {"1.0000000596046447753906250009", nextUp},  // above the midpoint 1 + 2^-24
        {"1.0000000596046447753906249991", one},     // below it
        {"-1.0000000596046447753906250009", -nextUp},
        {"0.5", 0.5f},
    };
    SGNodePtr n = Node("d");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        n->SetDecimal(Decimal::Parse(c.text));
        EXPECT_EQ(n->GetFloat(), c.nearest);
        // The two ways of reading a float must round alike.
        EXPECT_EQ(n->FloatValue(), c.nearest);
    }
}

TEST_F(SaveNodeValue, WrongKindsThrowWithExactTexts) {
    SGNodePtr s = Node("s");
    s->SetString("x");
    // The default 5 does not hide a wrong kind: a text node throws even when a default is given.
    EXPECT_EQ(ErrorOf([&] { s->GetInt(5); }), "Node value is not number");
    EXPECT_EQ(ErrorOf([&] { s->GetDecimal(); }), "Node value is not number");
    SGNodePtr i = Node("i");
    i->SetInt(1);
    EXPECT_EQ(ErrorOf([&] { i->GetString(); }), "Node value is not string");
    EXPECT_EQ(ErrorOf([&] { i->GetDateTime(); }), "Node value is not string");
    SGNodePtr o = Node("o");
    // Indexing a node turns it into an object, which is all the setup this case needs.
    o["child"];
    EXPECT_EQ(ErrorOf([&] { o->GetInt(); }), "Node value is not primitive");
    EXPECT_EQ(ErrorOf([&] { o->GetString(); }), "Node value is not string");
    SGNodePtr odd = Node("odd");
    // A number outside the enum stands in for an unknown kind. The numeric getter reports that
    // number, while the string getter only sees that the node is not text.
    odd->SetNodeType(static_cast<NodeType>(99));
    EXPECT_EQ(ErrorOf([&] { odd->GetFloat(); }), "Not programmed for this value type yet: 99");
    EXPECT_EQ(ErrorOf([&] { odd->GetString(); }), "Node value is not string");
}

TEST_F(SaveNodeValue, DatesAreStoredAsFixedTexts) {
    SGNodePtr d = Node("d");
    d->SetDateTime(DateTime(2024, 3, 5, 14, 7, 9));
    EXPECT_EQ(d->GetString(), "05-03-2024 14:07:09");
    // The same text serves three getters: GetDate drops the time of day, while GetTime keeps the
    // date because the text carries one.
    EXPECT_EQ(d->GetDate(), DateTime(2024, 3, 5));
    EXPECT_EQ(d->GetTime(), DateTime(2024, 3, 5, 14, 7, 9));
    EXPECT_EQ(d->GetDateTime(), DateTime(2024, 3, 5, 14, 7, 9));
    d->SetDate(DateTime(2024, 3, 5, 14, 7, 9));
    EXPECT_EQ(d->GetString(), "05-03-2024");
    // A text with only a date reads as midnight of that day.
    EXPECT_EQ(d->GetDateTime(), DateTime(2024, 3, 5));
    d->SetTime(DateTime(2024, 3, 5, 14, 7, 9));
    EXPECT_EQ(d->GetString(), "14:07:09");
    // Only the time of day is compared, so another year still matches, while one second more does
    // not.
    EXPECT_TRUE(d->EqualsTime(DateTime(1999, 1, 1, 14, 7, 9)));
    EXPECT_FALSE(d->EqualsTime(DateTime(2024, 3, 5, 14, 7, 10)));
    // A text with only a time takes today's date.
    EXPECT_EQ(d->GetDateTime(), DateTime::Today().Add(platform::TimeSpan(14, 7, 9)));
    // The year-first form is not one of the accepted layouts, and there is no looser parsing to
    // fall back on.
    d->SetString("2024-03-05");
    EXPECT_EQ(ErrorOf([&] { d->GetDateTime(); }), "String was not recognized as a valid DateTime.");
    EXPECT_THROW(d->GetDate(), platform::FormatError);
    // One trailing space is enough to make the text invalid, so it is not trimmed.
    d->SetString("05-03-2024 14:07:09 ");
    EXPECT_THROW(d->GetTime(), platform::FormatError);
    // An empty text is not a format error: it gives the default date.
    d->SetString("");
    EXPECT_EQ(d->GetDateTime(), SGNode::DefaultDateTime());
    EXPECT_EQ(Node("never")->GetDate(DateTime(2000, 1, 1)), DateTime(2000, 1, 1));
    // A default DateTime is the first day of year 1, which shows that the year is padded to four
    // digits.
    DateTime year1;
    d->SetDateTime(year1);
    EXPECT_EQ(d->GetString(), "01-01-0001 00:00:00");
}
