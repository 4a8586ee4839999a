// A caught exception as log text: what() of a standard exception, the
// caller's fallback for anything else, and nothing logged for no exception.

#include <gtest/gtest.h>

#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/ExceptionText.h"
#include "platform/core/Log.h"

namespace {

struct Odd {};  // not a std::exception

// An exception_ptr can be taken only from an exception being handled, so the value is thrown and
// caught on the spot. The parameter type is deduced, which keeps the exact type of the thrown
// object; the pointer keeps that object alive after the return.
std::exception_ptr Thrown(auto value) {
    try {
        throw value;
    } catch (...) {
        return std::current_exception();
    }
}

TEST(ExceptionTextTest, TextAndDescriptionOfEachKind) {
    // The description puts the type name before the text. An empty what() is still a text: it
    // stays empty and isn't replaced by the fallback, while a null pointer gets the fallback like
    // a foreign type.
    struct Case {
        std::exception_ptr error;
        std::string text, description;
    };
    const Case cases[] = {
        {Thrown(std::runtime_error("disk full")), "disk full", "std::runtime_error: disk full"},
        {Thrown(std::out_of_range("")), "", "std::out_of_range: "},
        {Thrown(Odd{}), "unknown exception", "unknown exception"},
        {Thrown(42), "unknown exception", "unknown exception"},
        {nullptr, "unknown exception", "unknown exception"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::ExceptionText(c.error), c.text);
        EXPECT_EQ(platform::ExceptionDescription(c.error), c.description);
    }
    EXPECT_EQ(platform::ExceptionText(Thrown(Odd{}), "Unknown error"), "Unknown error");
    // The fallback is ignored when the exception has a text of its own.
    EXPECT_EQ(platform::ExceptionText(Thrown(std::logic_error("bad")), "Unknown error"), "bad");
}

TEST(ExceptionTextTest, LogsOneExceptionEntryAndNothingForNoException) {
    platform::LogCapture log;
    platform::LogException(nullptr);
    EXPECT_TRUE(log.Texts().empty());

    platform::LogException(Thrown(std::runtime_error("disk full")));
    platform::LogException(Thrown(Odd{}), nullptr, "Unknown error of the writer");
    try {
        throw 7;
    } catch (...) {
        // Must be called inside the handler, where there is a current exception to log.
        platform::LogCurrentException();
    }
    EXPECT_EQ(log.Texts(platform::LogLevel::Exception),
              (std::vector<std::string>{"disk full", "Unknown error of the writer", "unknown exception"}));
    // Counts the entries of all levels, so nothing was logged beside the three exceptions.
    EXPECT_EQ(log.Texts().size(), 3u);
}

}  // namespace
