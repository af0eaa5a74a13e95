/*
 * Captures standard error around log calls and compares the exact bytes written, prefix and
 * newline included. The verbose switch outlives a test and affects info messages only, so the
 * fixture turns it off again afterwards.
 */
#include "engine/platform/log.h"

#include <gtest/gtest.h>

#include <string>

namespace tw {
namespace {

class LogTest : public ::testing::Test {
protected:
    void TearDown() override { log::setVerbose(false); }
};

TEST_F(LogTest, EachKindWritesOnePrefixedLineAndInfoNeedsVerbose) {
    struct Case {
        const char* name;
        void (*write)(std::string_view);
        bool verbose;
        std::string expected;
    };
    // Errors and warnings name their kind in the prefix, while info has only "tidewatch: " before
    // the message.
    const Case cases[] = {
        {"error, quiet", log::error, false, "tidewatch: error: disk gone\n"},
        {"error, verbose", log::error, true, "tidewatch: error: disk gone\n"},
        {"warning, quiet", log::warn, false, "tidewatch: warning: disk gone\n"},
        {"warning, verbose", log::warn, true, "tidewatch: warning: disk gone\n"},
        {"info, quiet", log::info, false, ""},
        {"info, verbose", log::info, true, "tidewatch: disk gone\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log::setVerbose(c.verbose);
        EXPECT_EQ(log::verbose(), c.verbose);
        ::testing::internal::CaptureStderr();
        c.write("disk gone");
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.expected);
    }
}

TEST_F(LogTest, MessageIsWrittenAsGivenEvenWithoutTerminator) {
    // A view into a larger buffer: only its own bytes go out.
    const std::string buffer = "short-and-the-rest";
    ::testing::internal::CaptureStderr();
    // The byte after "short" is '-', not a terminator, so code relying on one would print the rest
    // of the buffer.
    log::error(std::string_view(buffer).substr(0, 5));
    // An empty message still gives a prefix and a newline.
    log::error("");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "tidewatch: error: short\ntidewatch: error: \n");
}

}  // namespace
}  // namespace tw
