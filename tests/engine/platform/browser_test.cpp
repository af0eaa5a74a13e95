/*
 * Checks which addresses openUrl passes on and how DesktopUrlOpener starts a program with one. The
 * fixture installs a recording opener, so the filter is tested without starting a browser. The
 * desktop tests bypass openUrl and drive the opener directly, with a small script or a missing
 * program in the browser's place. Started processes are collected by poll(), so a test has to keep
 * polling until runningCount() falls to zero.
 */
#include "engine/platform/browser.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/temp_folder.h"

namespace tw {
namespace {

class BrowserTest : public ::testing::Test {
protected:
    void SetUp() override { setUrlOpener(recorder_); }
    // Null takes the recorder out again and brings back the default opener, which the test without
    // an installed opener looks at.
    void TearDown() override { setUrlOpener(nullptr); }

    std::shared_ptr<RecordingUrlOpener> recorder_ = std::make_shared<RecordingUrlOpener>();
};

TEST_F(BrowserTest, OnlyPlainWebAddressesReachTheOpener) {
    struct Case {
        std::string address;
        bool opens;
    };
    // The row with the NUL gives its length, 21, explicitly: 19 characters, the NUL and an x.
    // Built from the plain literal, the string would end at the NUL and equal an address that is
    // accepted.
    const Case cases[] = {
        {"https://example.com/privacy", true},
        {"http://example.com", true},
        {"HTTPS://Example.com/Page", true},
        {"https://play.google.com/store/apps/details?id=com.maker.boats", true},
        {"http://127.0.0.1:8080/a?b=1&c=%20d#top", true},
        {"http://[::1]/", true},
        {"", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"ftp://example.com/", false},
        {"mailto:someone@example.com", false},
        {"//example.com/", false},
        {"example.com", false},
        {"https://", false},
        {"http://", false},
        {"http:/example.com", false},
        {"http://:80/", false},
        // libcurl skips the extra slash and reads "etc" as the host.
        {"http:///etc/passwd", false},
        {"https:////example.com/", false},
        {"http://user@/etc", false},
        {"http://user@example.com/", true},
        {"http://example.com:8080/", true},
        {"http://?x", false},
        {"http://#x", false},
        {"http://example.com:99999/", false},
        {"http://x y", false},
        {" http://example.com", false},
        {"http://example.com/\n", false},
        {"http://example.com/\r\nSet-Cookie: a", false},
        {"http://example.com/\t", false},
        {std::string("http://example.com/\0x", 21), false},
        {"http://example.com/\"onclick", false},
        {"http://example.com/'", false},
        {"http://example.com/<script>", false},
        {"http://example.com/\\", false},
        {"http://ex\xc3\xa4mple.com/", false},
        {"http://example.com/" + std::string(5000, 'a'), false},
    };
    std::vector<std::string> accepted;
    ::testing::internal::CaptureStderr();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(openUrl(c.address), c.opens);
        if (c.opens) accepted.push_back(c.address);
    }
    ::testing::internal::GetCapturedStderr();
    // One comparison covers both directions: refused addresses must be absent, and accepted ones
    // must arrive in table order, unaltered, capital letters included.
    EXPECT_EQ(recorder_->opened(), accepted);
}

TEST_F(BrowserTest, WithoutAnOpenerInstalledAddressesAreRecordedNotOpened) {
    setUrlOpener(nullptr);
    // The cast proves that the default is a recorder and not an opener that would start a real
    // program.
    auto* recorder = dynamic_cast<RecordingUrlOpener*>(&urlOpener());
    ASSERT_NE(recorder, nullptr);
    EXPECT_TRUE(openUrl("https://example.com/"));
    EXPECT_EQ(recorder->opened(), std::vector<std::string>{"https://example.com/"});
}

// Waits (about ten seconds at most) until the opener has collected every process it started.
bool collectAll(DesktopUrlOpener& opener) {
    // The frame limit makes a stuck process fail the test instead of hanging it.
    for (int frame = 0; frame < 2000 && opener.runningCount() > 0; ++frame) {
        opener.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return opener.runningCount() == 0;
}

TEST(DesktopUrlOpener, PassesTheAddressAsOneArgumentWithoutAShell) {
    test::TempFolder folder;
    const auto script = folder.path() / "opener";
    const auto output = folder.path() / "arguments";
    // The script writes its argument count and first argument, so a split address would show up as
    // a count other than 1.
    test::writeBytes(script,
                     "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" + output.string() + "'\n");
    // The opener runs the script as a program, which needs the execute permission.
    chmod(script.c_str(), 0700);

    // Shell syntax that is legal in an address: a shell would run it.
    const std::string address = "https://example.com/?q=$(touch${IFS}pwned)&r=;ls&s=*";
    DesktopUrlOpener opener(script.string());
    ASSERT_TRUE(opener.open(address));
    // The script must have ended before its output file is read, or the file could be missing or
    // incomplete.
    ASSERT_TRUE(collectAll(opener));
    EXPECT_EQ(test::readBytes(output), "1|" + address);
}

TEST(DesktopUrlOpener, MissingProgramFailsAndLeavesNothingRunning) {
    DesktopUrlOpener opener("/nonexistent/tidewatch-opener");
    ::testing::internal::CaptureStderr();
    // A program that can't be started is reported by open() itself, without waiting for a poll.
    EXPECT_FALSE(opener.open("https://example.com/"));
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("cannot start"), std::string::npos);
    EXPECT_EQ(opener.runningCount(), 0u);
}

}  // namespace
}  // namespace tw
