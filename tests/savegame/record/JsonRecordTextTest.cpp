// The compact record text must be byte-exact: save files written by one build
// are read by every later one. The reader must accept what the writer makes,
// keep member order, and refuse damaged text without crashing.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "savegame/record/JsonReader.h"
#include "savegame/record/JsonWriter.h"

using namespace Morvane::SaveGameSystem;

namespace {

// Pins the JSON text of records from both sides. Num and Str call the writer's append routines
// directly to check single tokens, while other tests write whole JsonValue trees or parse literal
// text and inspect the result. One test sends text through the reader and back through the writer
// and expects the same bytes. The last tests cover blank, damaged and too deeply nested input,
// where only the blank text is accepted.
std::string Num(double d) {
    std::string s;
    JsonWriter::AppendNumber(d, s);
    return s;
}

// The result includes the surrounding quotes, which the writer adds itself.
std::string Str(const std::string& t) {
    std::string s;
    JsonWriter::AppendString(t, s);
    return s;
}

}  // namespace

TEST(JsonRecordText, NumbersUseFifteenSignificantDigitsGeneralForm) {
    struct Case {
        double value;
        const char* text;
    };
    // Fifteen digits is the turning point: 123456789012345 stays plain, while 1234567890123456 is
    // rounded to 1.23456789012346 and takes an exponent. Small values switch between 0.0001 and
    // 1E-05. Negative zero loses its sign.
    const Case cases[] = {
        {101, "101"},
        {-1, "-1"},
        {0.5, "0.5"},
        {static_cast<double>(1.1f), "1.10000002384186"},
        {1e15, "1E+15"},
        {123456789012345.0, "123456789012345"},
        {1234567890123456.0, "1.23456789012346E+15"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {-0.0, "0"},
        {1e300, "1E+300"},
        {0.1, "0.1"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(Num(c.value), c.text) << c.text;
}

TEST(JsonRecordText, StringsEscapeOnlyWhatTheFormatSays) {
    EXPECT_EQ(Str("a\"b\\c"), "\"a\\\"b\\\\c\"");
    EXPECT_EQ(Str("\b\f\n\r\t"), "\"\\b\\f\\n\\r\\t\"");
    EXPECT_EQ(Str(std::string("\x01\x1f", 2)), "\"\\u0001\\u001F\"");
    // The explicit length is needed because a string built from the bare literal would stop at the
    // zero byte and be empty.
    EXPECT_EQ(Str(std::string("\0", 1)), "\"\\u0000\"");
    EXPECT_EQ(Str("a/b"), "\"a/b\"");
    EXPECT_EQ(Str("金币 Tiền"), "\"金币 Tiền\"");
    EXPECT_EQ(Str("\x7f"), "\"\x7f\"");
}

TEST(JsonRecordText, ObjectsAreCompactAndKeepOrder) {
    JsonValue record = JsonValue::MakeObject();
    // "zeta" goes in before "alpha" so that a writer or container that sorts its keys would fail.
    record.Add("zeta", JsonValue::MakeInteger(1));
    record.Add("alpha", JsonValue::MakeString("x"));
    JsonValue inner = JsonValue::MakeObject();
    record.Add("inner", inner);
    record.Add("n", JsonValue());
    record.Add("b", JsonValue::MakeBool(true));
    EXPECT_EQ(JsonWriter::Write(record), R"({"zeta":1,"alpha":"x","inner":{},"n":null,"b":true})");
}

TEST(JsonRecordText, IntegersAreExactDigits) {
    // Integers must not pass through the number form: fifteen digits would turn this value into
    // 9.22337203685478E+18.
    EXPECT_EQ(JsonWriter::Write(JsonValue::MakeInteger(std::numeric_limits<std::int64_t>::max())),
              "9223372036854775807");
    EXPECT_EQ(JsonWriter::Write(JsonValue::MakeInteger(std::numeric_limits<std::int64_t>::min())),
              "-9223372036854775808");
}

TEST(JsonRecordText, ReaderKeepsMemberOrderAndRoundTrips) {
    const std::string text =
        R"({"nIdSeq":101,"cSeq":-1,"childs":{"level":{"nType":20,"val":3},"money":{"nType":1,"nId":101}}})";
    JsonValue v = JsonReader::Parse(text);
    ASSERT_TRUE(v.IsObject());
    // An ASSERT, since the lines below index into the members and would read out of range if some
    // were missing.
    ASSERT_EQ(v.Members().size(), 3u);
    EXPECT_EQ(v.Members()[0].first, "nIdSeq");
    EXPECT_EQ(v.Members()[2].first, "childs");
    EXPECT_EQ(v.Find("childs")->Members()[1].first, "money");
    EXPECT_EQ(JsonWriter::Write(v), text);
}

TEST(JsonRecordText, ReaderAcceptsNonFiniteNumbersAndExactIntegers) {
    JsonValue v = JsonReader::Parse("[NaN,Infinity,-Infinity,9223372036854775807,1e400,-1e400,1e-400,2.5]");
    const auto& e = v.Elements();
    ASSERT_EQ(e.size(), 8u);
    // NaN is not equal to itself, so EXPECT_EQ cannot be used here.
    EXPECT_TRUE(std::isnan(e[0].NumberValue()));
    EXPECT_EQ(e[1].NumberValue(), std::numeric_limits<double>::infinity());
    EXPECT_EQ(e[2].NumberValue(), -std::numeric_limits<double>::infinity());
    // As a double this value would round up to 9223372036854775808, so the reader has to keep the
    // integer beside the number.
    ASSERT_TRUE(e[3].HasExactInteger());
    EXPECT_EQ(e[3].IntegerValue(), std::numeric_limits<std::int64_t>::max());
    // Numbers out of range are not errors: too large becomes infinity with its sign, and too
    // small, as 1e-400 below, becomes zero.
    EXPECT_EQ(e[4].NumberValue(), std::numeric_limits<double>::infinity());
    EXPECT_EQ(e[5].NumberValue(), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(e[6].NumberValue(), 0.0);
    EXPECT_FALSE(e[7].HasExactInteger());
    EXPECT_EQ(e[7].NumberValue(), 2.5);
}

TEST(JsonRecordText, ReaderDecodesEscapesIncludingSurrogatePairs) {
    JsonValue v = JsonReader::Parse(R"(["\u0041\u00e9\u4e2d\ud83d\ude00\/","\ud800x"])");
    // The pair D83D DE00 joins into U+1F600, that is 0x10000 + 0x3D * 0x400 + 0x200, written as
    // four UTF-8 bytes.
    EXPECT_EQ(v.Elements()[0].StringValue(), "A\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80/");
    // Half a pair becomes the replacement character U+FFFD, and the x after it is kept.
    EXPECT_EQ(v.Elements()[1].StringValue(), "\xEF\xBF\xBDx");
}

TEST(JsonRecordText, EmptyTextReadsAsEmptyString) {
    JsonValue v = JsonReader::Parse("  ");
    EXPECT_TRUE(v.IsString());
    EXPECT_EQ(v.Count(), 0u);
}

TEST(JsonRecordText, DamagedTextIsRefusedWithAParseError) {
    const char* bad[] = {"{",         "{\"a\":}", "{\"a\" 1}", "[1,]", "\"abc", "{\"a\":1}x",
                         "01x",       "-",        "1.",        "1e",   "tru",   "{\"a\":\"\\q\"}",
                         "\"\\u12\"", "{1:2}",    "\x9c\x01"};
    for (const char* text : bad) EXPECT_THROW(JsonReader::Parse(text), JsonParseError) << text;
}

TEST(JsonRecordText, NestingBeyondTheLimitIsRefused) {
    std::string deep(100000, '[');
    EXPECT_THROW(JsonReader::Parse(deep), JsonParseError);
    std::string ok = std::string(10, '[') + std::string(10, ']');
    // Ten closed levels fit within the default limit, so ordinary nesting is not refused.
    EXPECT_NO_THROW(JsonReader::Parse(ok));
    EXPECT_THROW(JsonReader::Parse(std::string(5, '{'), 3), JsonParseError);
}
