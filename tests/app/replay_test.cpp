// Recording a run's input and playing it back: a replay ends in the same trace and the same
// stored keys as the run it was recorded from, and a record that is not exactly what this
// game wrote (another version, damaged, cut short) is refused with one line.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "app/input_record.h"
#include "engine/platform/settings_store.h"
#include "tests/app/program_run.h"
#include "tests/support/temp_folder.h"

namespace tw::test {
namespace {

// Makes one level only, so the parent must already exist. A folder that is already there is no
// error, and its contents stay.
std::filesystem::path makeFolder(const std::filesystem::path& parent, const char* name) {
    std::filesystem::create_directory(parent / name);
    return parent / name;
}

// Opens the same settings.db that the program keeps in its data folder, so call it only once the
// run has ended. The list comes back by value and outlives the store, and comparing two such lists
// also compares their order.
std::vector<std::pair<std::string, int>> storedKeys(const std::filesystem::path& folder) {
    SettingsStore store(folder / "settings.db");
    return store.entries();
}

// A small record made in code: two frames, a tap and a virtual axis.
InputRecord smallRecord() {
    InputRecord r;
    r.header.seed = 7;
    r.header.level = 2;
    r.header.timeLimit = 1.5;
    r.header.keys = {{"Level", 3}, {"currentLevel", 2}};
    RecordFrame a;
    a.seconds = 0.02f;
    a.events.push_back(InputEvent::make(InputEvent::Type::TouchBegin, 0, {100, 200}));
    a.events.push_back(InputEvent::makeAxis("Horizontal", 0.5f));
    a.state.mouseHeld = 1;
    a.state.mouse = {100, 200};
    a.state.touches.push_back(Touch{0, {100, 200}, {0, 0}, TouchPhase::Began});
    a.state.axes = {{"Horizontal", 0.5f}};
    a.state.buttons = {{"Fire", true}};
    // The second frame starts as a copy, so it keeps the first one's length, mouse, axes and
    // buttons; only what is set below differs.
    RecordFrame b = a;
    b.events = {InputEvent::make(InputEvent::Type::TouchEnd, 0)};
    // The touch phase is the one difference between the two frames' states. The round-trip test
    // relies on it when it expects those states to be unequal.
    b.state.touches[0].phase = TouchPhase::Ended;
    r.frames = {a, b};
    r.quit = false;
    return r;
}

TEST(ReplayTest, AReplayEndsInTheSameTraceAndTheSameStoredKeys) {
    TempFolder folder;
    const std::filesystem::path record = folder.path() / "run.twr";
    const std::filesystem::path recorded = makeFolder(folder.path(), "recorded");
    const std::filesystem::path replayed = makeFolder(folder.path(), "replayed");
    // Into mission 2 and through it: taps, held drive controls, kills, the win popup, the
    // next-level button and the keys it stores.
    const ProgramRun first = runTidewatch(
        {"--headless", "--offline", "--trace", "--level", "2", "--seed", "5", "--max-seconds", "90",
         "--data-dir", recorded.string(), "--record", record.string()},
        folder.path());
    ASSERT_EQ(first.exitCode, 0) << first.err;
    // The win has to be in the trace, or the comparison below would pass without covering the
    // popup, the next-level button or the stored keys.
    ASSERT_NE(first.out.find("level won: level 2"), std::string::npos) << first.out;

    // Level, seed and time limit are not given again: they have to come from the record. The data
    // folder is a fresh one, so keys found there afterwards were stored by the replay and not left
    // by the first run.
    const ProgramRun again = runTidewatch(
        {"--replay", record.string(), "--trace", "--data-dir", replayed.string()}, folder.path());
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(again.out, first.out);
    EXPECT_EQ(storedKeys(replayed), storedKeys(recorded));
    // Two empty lists would also be equal, so this makes the comparison above mean something.
    EXPECT_FALSE(storedKeys(replayed).empty());
}

TEST(ReplayTest, RecordsAreReadBackAsWritten) {
    const InputRecord r = smallRecord();
    const std::vector<std::uint8_t> bytes = writeRecord(r);
    const RecordRead read = readRecord(bytes);
    // Must stop the test here, because the next line dereferences the record, which is absent when
    // reading failed.
    ASSERT_TRUE(read.record) << read.error;
    const InputRecord& back = *read.record;
    EXPECT_EQ(back.header.seed, 7u);
    EXPECT_EQ(back.header.level, 2);
    EXPECT_EQ(back.header.timeLimit, 1.5);
    EXPECT_EQ(back.header.keys, r.header.keys);
    ASSERT_EQ(back.frames.size(), 2u);
    EXPECT_EQ(back.frames[0].events.size(), 2u);
    EXPECT_EQ(back.frames[0].events[1].axis, "Horizontal");
    EXPECT_TRUE(back.frames[0].state == r.frames[0].state);
    EXPECT_TRUE(back.frames[1].state == r.frames[1].state);
    // Guards the two checks above: they would prove little if the comparison held for any two
    // states, or if one frame were read twice.
    EXPECT_FALSE(back.frames[0].state == back.frames[1].state);
}

TEST(ReplayTest, ARecordThatIsNotExactlyAsWrittenIsRefused) {
    const std::vector<std::uint8_t> good = writeRecord(smallRecord());
    // The reader's error has to contain the text in says; what only labels the case when a check
    // fails.
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* says;
    };
    // Well-formed records with a valid checksum but values no run of this game writes.
    auto forged = [](void (*change)(InputRecord&)) {
        // The change is made before writing, so the checksum covers the forged value and the
        // reader has to refuse the value itself. The parameter is a plain function pointer, so the
        // lambdas passed in cannot capture anything.
        InputRecord r = smallRecord();
        change(r);
        return writeRecord(r);
    };
    // Edits a copy and leaves the checksum as it was, so good stays intact for the other cases.
    // The position must lie inside the record.
    auto changed = [&](std::size_t at, std::uint8_t value) {
        std::vector<std::uint8_t> b = good;
        b[at] = value;
        return b;
    };
    // Byte 8 is the low byte of the version, so writing 3 there reads as version 3, and the
    // version is named although the checksum no longer matches. That 3 has to stay above
    // kRecordVersion for the case to mean a later version. Flipping a bit with ^ changes the byte
    // whatever it held. Cutting 12 bytes takes the 8 of the checksum and the last 4 before it.
    const Case cases[] = {
        {"empty", {}, "not a Tidewatch input record"},
        {"another file", std::vector<std::uint8_t>(64, 'x'), "not a Tidewatch input record"},
        {"a later version", changed(8, 3), "version 3"},
        {"no version", changed(8, 0), "version 0"},
        {"a byte changed in a frame", changed(good.size() / 2, good[good.size() / 2] ^ 0x10),
         "damaged"},
        {"a byte changed in the checksum", changed(good.size() - 1, good.back() ^ 1), "checksum"},
        {"cut short", std::vector<std::uint8_t>(good.begin(), good.end() - 12), "cut short"},
        {"cut in the header", std::vector<std::uint8_t>(good.begin(), good.begin() + 60),
         "cut short"},
        {"a level the game does not have", forged([](InputRecord& r) { r.header.level = 9; }),
         "level out of range"},
        {"a feed address that is no web address",
         forged([](InputRecord& r) { r.header.feedUrl = "file:///etc/passwd"; }), "feed address"},
        {"a frame of no length", forged([](InputRecord& r) { r.frames[1].seconds = 0.0f; }),
         "impossible time"},
        {"a text longer than a record holds", forged([](InputRecord& r) {
             // One character over the limit, in the axis event, the second of the first frame. The
             // writer does not refuse it, so the reader's own limit is what gets tested.
             r.frames[0].events[1].axis = std::string(RecordLimits::kString + 1, 'x');
         }),
         "the record is damaged (a text longer than the record allows)"},
        {"bytes after the end",
         [&] {
             auto b = good;
             b.push_back(0);
             return b;
         }(),
         "damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RecordRead read = readRecord(c.bytes);
        EXPECT_FALSE(read.record);
        EXPECT_NE(read.error.find(c.says), std::string::npos) << read.error;
        // The program prints the reason as a single line, so the text itself may not hold a line
        // break.
        EXPECT_EQ(read.error.find('\n'), std::string::npos);
    }
}

TEST(ReplayTest, TheProgramRefusesABadRecordOrAFolderWithProgressInOneLine) {
    TempFolder folder;
    const std::filesystem::path data = makeFolder(folder.path(), "data");
    const std::filesystem::path withProgress = makeFolder(folder.path(), "progress");
    // The store is a temporary and is gone at the end of this statement, before the program opens
    // the same file.
    SettingsStore(withProgress / "settings.db").setInt("Level", 4);
    std::vector<std::uint8_t> good = writeRecord(smallRecord());
    std::vector<std::uint8_t> other = good;
    other[8] = 9;  // version 9
    std::vector<std::uint8_t> damaged = good;
    damaged[good.size() / 2] ^= 0x40;
    // The stream is a temporary too: it is flushed and closed at the end of its statement, so the
    // file is complete before its path is returned. The calls in the table below therefore leave
    // every file in place before the first run.
    auto file = [&](const char* name, const std::vector<std::uint8_t>& bytes) {
        std::ofstream(folder.path() / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return (folder.path() / name).string();
    };
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    // The last case uses a sound record, so only the progress in the data folder can be the reason
    // for the refusal. The case before it names a folder where a record file is expected.
    const Case cases[] = {
        {{"--replay", file("other.twr", other), "--data-dir", data.string()}, "version 9"},
        {{"--replay", file("damaged.twr", damaged), "--data-dir", data.string()}, "damaged"},
        {{"--replay", (folder.path() / "missing.twr").string()},
         "cannot read the record '" + (folder.path() / "missing.twr").string() +
             "': No such file or directory"},
        {{"--replay", folder.path().string()}, "cannot read the record"},
        {{"--replay", file("good.twr", good), "--data-dir", withProgress.string()},
         "saved progress"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        const ProgramRun run = runTidewatch(c.args, folder.path());
        EXPECT_EQ(run.exitCode, 2) << "a command that cannot be run as given";
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        // Searching backwards from position 0 can only match at the very start, so this is a test
        // for the prefix.
        EXPECT_EQ(run.err.rfind("tidewatch: --replay: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty()) << run.out;
    }
    // A refused run must not leave even a new settings file behind.
    EXPECT_TRUE(std::filesystem::is_empty(data));
    // The record carries Level 3 and currentLevel 2. Had its keys been written before the refusal,
    // the 4 would be overwritten or a second key would show.
    EXPECT_EQ(storedKeys(withProgress), (std::vector<std::pair<std::string, int>>{{"Level", 4}}));
}

// A record's bytes with its checksum made right again after a change.
std::vector<std::uint8_t> resealed(std::vector<std::uint8_t> bytes) {
    // The checksum is the last 8 bytes and covers everything before them, so the record must be at
    // least 8 bytes long.
    const std::uint64_t sum = recordChecksum(std::span(bytes).first(bytes.size() - 8));
    // Low byte first: a sum of 0x0102 is stored as 02, 01 and six zeros.
    for (std::size_t i = 0; i < 8; ++i)
        bytes[bytes.size() - 8 + i] = static_cast<std::uint8_t>(sum >> (8 * i));
    return bytes;
}

// Where the header's fingerprint lies: after the magic and the version.
constexpr std::size_t kFingerprintAt = 12;

TEST(ReplayTest, ARecordSaysWhichFloatingPointResultsItWasMadeWith) {
    TempFolder folder;
    const std::filesystem::path record = folder.path() / "run.twr";
    const ProgramRun first = runTidewatch(
        {"--headless", "--offline", "--trace", "--level", "2", "--seed", "4", "--max-seconds", "20",
         "--data-dir", makeFolder(folder.path(), "a").string(), "--record", record.string()},
        folder.path());
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const std::string text = readBytes(record);
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    const RecordRead read = readRecord(bytes);
    ASSERT_TRUE(read.record) << read.error;
    EXPECT_EQ(read.record->header.version, kRecordVersion);
    EXPECT_EQ(read.record->header.floatFingerprint, floatFingerprint());
    // Zero is what a version 1 record reads back as, so a real fingerprint has to differ from it.
    EXPECT_NE(floatFingerprint(), 0u);

    // Asks for the trace, so that a replay that is accepted can be compared with the first run's
    // output.
    auto replayOf = [&](const char* name, const std::vector<std::uint8_t>& b) {
        const std::filesystem::path file = folder.path() / name;
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
        return runTidewatch({"--replay", file.string(), "--trace"}, folder.path());
    };
    // A build whose maths library rounds otherwise would play the same input out differently:
    // it says so instead of ending on another trace.
    {
        std::vector<std::uint8_t> other = bytes;
        // The exclusive or with a value other than zero is certain to change the byte. Without the
        // new checksum the record would be refused as damaged before its fingerprint mattered.
        other[kFingerprintAt] ^= 0x5a;
        const ProgramRun run = replayOf("other-build.twr", resealed(other));
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find("recorded by a build whose floating-point results differ"),
                  std::string::npos)
            << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_TRUE(run.out.empty()) << run.out;
    }
    // A record of version 1, from before the fingerprint, still plays back as it was.
    {
        std::vector<std::uint8_t> old = bytes;
        old[8] = 1;
        // Takes out the 8 bytes from 12 up to 20, which leaves the version 1 layout, with the rest
        // of the header directly after the version. Both edits come before resealing, since the
        // checksum covers them.
        old.erase(old.begin() + kFingerprintAt, old.begin() + kFingerprintAt + 8);
        const std::vector<std::uint8_t> v1 = resealed(old);
        const RecordRead back = readRecord(v1);
        ASSERT_TRUE(back.record) << back.error;
        EXPECT_EQ(back.record->header.floatFingerprint, 0u);
        // The writer follows the version in the header and not the current one: writing a
        // fingerprint here would make the record 8 bytes longer.
        EXPECT_EQ(writeRecord(*back.record), v1) << "written back as read";
        const ProgramRun run = replayOf("version-1.twr", v1);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        // With no fingerprint to compare, the replay goes ahead, and the same build has to reach
        // the same trace.
        EXPECT_EQ(run.out, first.out);
    }
}

}  // namespace
}  // namespace tw::test
