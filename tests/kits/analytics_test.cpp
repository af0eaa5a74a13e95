/*
 * Judges the analytics kit by what it leaves on disk: one JSON object per line in a file inside
 * the data folder. Most tests start a Runtime on a temporary folder, initialise the kit, send
 * events and then read the file back. Two readers are used: a strict one that fails on a broken
 * line, and the kit's own, which skips it. The rest covers restarts, cut writes, the size cap, and
 * links that lead out of the folder.
 */
#include "kits/analytics/analytics_sdk.h"

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "kit_fixture.h"

namespace tw::test {
namespace {

using ::testing::internal::CaptureStderr;
using ::testing::internal::GetCapturedStderr;

// The parser throws on a line that is not valid JSON, so a broken or blank line fails the calling
// test instead of being passed over.
std::vector<nlohmann::json> readLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        out.push_back(nlohmann::json::parse(line));
    return out;
}

TEST(Analytics, OneLinePerEventThatSurvivesARestart) {
    const TempFolder folder;
    std::filesystem::path file;
    // Each pass builds and destroys its own Runtime on the same folder, as two launches of the
    // game would. Two events in each of two runs give the four lines expected below, so the second
    // run must append.
    for (int run = 0; run < 2; ++run) {
        Runtime rt(RuntimeTest::makeDef(folder.path()));
        auto& sdk = rt.system<AnalyticsSdk>();
        sdk.designEvent("early", 1);  // before initialisation: dropped
        sdk.initialize();
        // A repeated call must neither clear the file nor cause events to be written twice.
        sdk.initialize();
        sdk.designEvent("eventName", 50);
        // The quotes and the line break have to be escaped in the file, or this one event would
        // spread over two lines.
        sdk.designEvent("odd \"name\"\nwith a break", 2.5f);
        // The path is copied out because the kit goes away with the Runtime at the end of each
        // pass.
        file = sdk.path();
    }
    std::vector<nlohmann::json> lines = readLines(file);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["name"], "eventName");
    EXPECT_EQ(lines[0]["value"], 50);
    EXPECT_EQ(lines[1]["name"], "odd \"name\"\nwith a break");
    EXPECT_EQ(lines[2]["name"], "eventName");
    for (const auto& l : lines)
        EXPECT_EQ(l.size(), 3u);  // event, name, value: no identifiers
}

std::vector<std::string> names(const std::vector<AnalyticsEvent>& events) {
    std::vector<std::string> out;
    for (const AnalyticsEvent& e : events)
        out.push_back(e.name);
    return out;
}

TEST(Analytics, AWriteCutShortLosesOnlyItsOwnEvent) {
    const TempFolder temp;
    const std::filesystem::path& folder = temp.path();
    const std::filesystem::path file = folder / "analytics.jsonl";
    // What a full disk or a kill in mid-write leaves: a whole line, then half of one.
    {
        std::ofstream out(file, std::ios::binary);
        out << R"({"event":"design","name":"before","value":1})" << '\n'
            << R"({"event":"design","name":"cut","va)";
    }
    {
        Runtime rt(KitTest::makeDef(folder));
        auto& sdk = rt.system<AnalyticsSdk>();
        sdk.initialize();
        // The file ends in the middle of a line. This event has to start on a new one, or it would
        // be joined to the broken half and lost with it.
        sdk.designEvent("after", 2);
        sdk.designEvent("later", 3);
    }
    const std::vector<AnalyticsEvent> events = readAnalyticsEvents(file);
    EXPECT_EQ(names(events), (std::vector<std::string>{"before", "after", "later"}));
    EXPECT_EQ(events[1].value, 2.0f);
    // Every line the game wrote is whole; only the cut one is broken, on a line of its own.
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    // The four lines are the whole one, the cut one and the two new events. The cut text is left
    // as it was, not repaired or removed.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1], R"({"event":"design","name":"cut","va)");
}

TEST(Analytics, TheReaderSkipsLinesThatAreNotWholeEvents) {
    const TempFolder temp;
    const std::filesystem::path& folder = temp.path();
    const std::filesystem::path file = folder / "analytics.jsonl";
    {
        std::ofstream out(file, std::ios::binary);
        // Only the first and last lines are whole design events. The others are blank, not JSON,
        // lack a value, have another event type, hold a wrong type in a field, or are not an
        // object. The two raw bytes need an explicit length because the first is a zero. The last
        // line counts although no line break follows it.
        out << R"({"event":"design","name":"a","value":1})" << '\n'
            << "" << '\n'
            << "garbage" << '\n'
            << R"({"event":"design","name":"b"})" << '\n'
            << R"({"event":"other","name":"c","value":1})" << '\n'
            << R"({"event":7,"name":"d","value":1})" << '\n'
            << R"({"event":"design","name":5,"value":1})" << '\n'
            << R"([1,2])" << '\n'
            << std::string("\0\xff", 2) << '\n'
            << R"({"event":"design","name":"e","value":2.5})";
    }
    const std::vector<AnalyticsEvent> events = readAnalyticsEvents(file);
    EXPECT_EQ(names(events), (std::vector<std::string>{"a", "e"}));
    EXPECT_EQ(events[1].value, 2.5f);
    // A file that does not exist gives an empty list, not an error.
    EXPECT_TRUE(readAnalyticsEvents(folder / "missing.jsonl").empty());
}

TEST(Analytics, TheFileIsCappedAndRotatedOnce) {
    const TempFolder temp;
    const std::filesystem::path& folder = temp.path();
    Runtime rt(KitTest::makeDef(folder));
    auto& sdk = rt.system<AnalyticsSdk>();
    sdk.maxFileBytes = 4096;
    sdk.initialize();
    // A thousand lines of more than 40 bytes each come to some ten times the cap, so the file has
    // to be rotated again and again.
    for (int i = 0; i < 1000; ++i)
        sdk.designEvent("event " + std::to_string(i), static_cast<float>(i));
    EXPECT_LE(std::filesystem::file_size(sdk.path()), 4096u);
    EXPECT_LE(std::filesystem::file_size(sdk.rotatedPath()), 4096u);
    // The newest events are all there, in order, across the two files.
    const std::vector<AnalyticsEvent> events = readAnalyticsEvents(sdk.path(), true);
    ASSERT_GT(events.size(), 60u);
    // Checks for an unbroken run up to the last event sent. With 100 events left, for instance,
    // the values must go from 900 to 999.
    for (std::size_t i = 0; i < events.size(); ++i)
        EXPECT_EQ(events[i].value, static_cast<float>(1000 - events.size() + i));
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++files;
    // Each rotation replaces the older file, so only the current one and one rotated file remain.
    EXPECT_EQ(files, 2u);
}

TEST(Analytics, NoEventIsWrittenThroughALink) {
    const TempFolder temp;
    // The data folder is a level down, so the link's target lies outside it.
    const std::filesystem::path folder = temp.path() / "data";
    std::filesystem::create_directory(folder);
    const std::filesystem::path target = temp.path() / "someone-elses.txt";
    {
        std::ofstream out(target);
        out << "their line\n";
    }
    std::filesystem::create_symlink(target, folder / "analytics.jsonl");
    CaptureStderr();
    {
        Runtime rt(KitTest::makeDef(folder));
        auto& sdk = rt.system<AnalyticsSdk>();
        sdk.initialize();
        EXPECT_FALSE(sdk.initialized());
        sdk.designEvent("eventName", 50);
    }
    // Read after the Runtime has gone, so messages from its shutdown are included.
    const std::string errors = GetCapturedStderr();
    EXPECT_NE(errors.find("is a link"), std::string::npos) << errors;
    std::ifstream in(target);
    const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, "their line\n");
    // The kit must also leave the link itself in place, neither deleting it nor putting a file of
    // its own there.
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "analytics.jsonl"));
}

TEST(Analytics, NothingGoesIntoAnotherOwnersFolderThroughALinkedDataFolder) {
    // Changing a folder's owner takes root rights, so the test is skipped for other users.
    if (geteuid() != 0) GTEST_SKIP() << "needs root to give a folder to another owner";
    const TempFolder temp;
    const std::filesystem::path theirs = temp.path() / "theirs";
    std::filesystem::create_directory(theirs);
    ASSERT_EQ(chown(theirs.c_str(), 65534, 65534), 0);
    // Here the data folder itself is the link, unlike the test above, where only the file was one.
    std::filesystem::create_symlink(theirs, temp.path() / "data");
    CaptureStderr();
    {
        Runtime rt(KitTest::makeDef(temp.path() / "data"));
        auto& sdk = rt.system<AnalyticsSdk>();
        sdk.initialize();
        EXPECT_FALSE(sdk.initialized());
        sdk.designEvent("eventName", 50);
    }
    // The settings store says it once; the events just go unrecorded.
    EXPECT_EQ(GetCapturedStderr(), "");
    EXPECT_TRUE(std::filesystem::is_empty(theirs));
}

}  // namespace
}  // namespace tw::test
