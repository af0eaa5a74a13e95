/*
 * Turns a run's input into a byte record and plays such a record back. While recording, begin,
 * afterFrame and finish fill one buffer that is spilled to the file in pieces. For playback,
 * runReplay loads the record, lays its header over the options, seeds a data folder and steps a
 * GameSession until it stops. ReplayFrontEnd supplies the frame lengths and checks the input
 * state, while ReplayInput supplies the events. Both refer to the one record held by runReplay, so
 * it has to outlive the session.
 */
#include "app/replay.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>
#include <system_error>

#include "app/game_session.h"
#include "app/options.h"
#include "engine/audio/audio_system.h"
#include "engine/core/runtime.h"
#include "engine/input/input_system.h"
#include "engine/platform/screen.h"
#include "engine/platform/settings_store.h"
#include "engine/render/render_system.h"

namespace tw {

namespace {

// Files larger than this are not records of a playable run (a record grows by about 8 KB a
// simulated second, so this is over two hours of play).
constexpr std::uintmax_t kLargestRecord = 64ull << 20;

// Hands each frame the events recorded for it.
class ReplayInput final : public InputSource {
public:
    explicit ReplayInput(const InputRecord& record) : record_(record) {}
    void collect(const InputFrame& frame, std::vector<InputEvent>& out) override {
        // Frames count from 1 and the vector from 0, so frame 1 takes entry 0. Frame 0 would wrap
        // to a huge index here, but the test below turns it away before any access. A frame past
        // the record's end adds no events.
        const std::size_t i = static_cast<std::size_t>(frame.frame - 1);
        if (frame.frame < 1 || i >= record_.frames.size()) return;
        const auto& events = record_.frames[i].events;
        out.insert(out.end(), events.begin(), events.end());
    }

private:
    const InputRecord& record_;
};

}  // namespace

int runReplay(AppOptions options, std::ostream& out, std::ostream& err) {
    // `read` owns the record for the whole function; the front end and the input source keep only
    // references into it.
    const RecordRead read = loadRecord(options.replayFile);
    if (!read.record) {
        err << "tidewatch: --replay: " << read.error << '\n';
        return kExitUsage;
    }
    const InputRecord& record = *read.record;
    // Another maths library rounds the game's sines and angles otherwise in their last bits:
    // the same input would play out differently, and the replay would end on another trace.
    if (record.header.floatFingerprint != 0 &&
        record.header.floatFingerprint != floatFingerprint()) {
        err << "tidewatch: --replay: '" << options.replayFile.string()
            << "' was recorded by a build whose floating-point results differ from this one's, "
               "so it would not play out as recorded here\n";
        return kExitUsage;
    }
    applyRecordHeader(record.header, options);
    options.untilFinalPopup = record.finished;

    // Without a data folder, a temporary one that goes with the run.
    std::filesystem::path temporary;
    if (options.dataDir.empty()) {
        // mkdtemp replaces the X's in place, so it needs a writable string, and `pattern` holds
        // the real folder name afterwards.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tidewatch-replay-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            err << "tidewatch: --replay: cannot make a temporary data folder: "
                << std::strerror(errno) << '\n';
            return kExitFailed;
        }
        // A non-empty `temporary` marks the folder as made here. Only then is it deleted at the
        // end; a folder given in the options stays.
        temporary = options.dataDir = pattern;
    }
    // From here on failures set `code` instead of returning, so that the clean-up at the end is
    // reached.
    int code = 0;
    const std::string refused = prepareReplayFolder(options.dataDir, record.header);
    if (!refused.empty()) {
        err << "tidewatch: --replay: " << refused << '\n';
        code = kExitUsage;
    } else {
        auto owned = std::make_unique<ReplayFrontEnd>(record);
        // Moving the unique_ptr hands over ownership without moving the object, so this reference
        // still works after `owned` is empty. Read it only while `session` is in scope.
        const ReplayFrontEnd& frontEnd = *owned;
        GameSession session(options, std::move(owned), out);
        while (session.step()) {
        }
        // Divergence is tested first because it usually leaves frames unrun too: one at frame 3 of
        // 10 would otherwise be reported as an early end.
        if (frontEnd.divergedAt() > 0) {
            err << "tidewatch: the replay went its own way at frame " << frontEnd.divergedAt()
                << " (the game read other input than recorded)\n";
            code = kExitFailed;
        } else if (frontEnd.framesRun() != static_cast<int>(record.frames.size())) {
            err << "tidewatch: the replay ended after " << frontEnd.framesRun() << " of "
                << record.frames.size() << " recorded frames\n";
            code = kExitFailed;
        }
    }
    // The session's block has closed by now, so the session is destroyed before its folder goes. A
    // failed removal is ignored and does not change the exit code.
    if (!temporary.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(temporary, ec);
    }
    return code;
}

bool InputRecorder::open(const std::filesystem::path& file, std::string& error) {
    // Cleared so that a stale error from an earlier call is not reported when the stream fails
    // without setting errno.
    errno = 0;
    file_.open(file, std::ios::binary | std::ios::trunc);
    if (!file_)
        error = "--record: cannot write the record '" + file.string() +
                "': " + (errno ? std::strerror(errno) : "it cannot be opened");
    return static_cast<bool>(file_);
}

void InputRecorder::begin(Runtime& runtime, const AppOptions& options, bool unattended,
                          double timeLimit) {
    RecordHeader h;
    h.floatFingerprint = floatFingerprint();
    h.seed = options.seed;
    h.level = options.level;
    h.offline = options.offline;
    h.unattended = unattended;
    h.timeLimit = timeLimit;
    h.feedUrl = options.feedUrl;
    h.keys = runtime.settings().entries();
    buffer_.clear();
    writer_.header(h, buffer_);
}

void InputRecorder::afterFrame(Runtime& runtime, float seconds) {
    RecordFrame f;
    f.seconds = seconds;
    f.screenWidth = screen::width();
    f.screenHeight = screen::height();
    const InputSystem& input = runtime.system<InputSystem>();
    f.events = input.frameEvents();
    f.state = snapshotOf(input);
    writer_.frame(f, buffer_);
    // Written out as it goes, so that a run that is cut off leaves what it had (a replay
    // refuses it as cut short rather than playing part of it).
    if (buffer_.size() >= (64u << 10)) {
        // The result is not tested here: a stream that fails stays failed, and finish reports it.
        file_.write(reinterpret_cast<const char*>(buffer_.data()),
                    static_cast<std::streamsize>(buffer_.size()));
        buffer_.clear();
    }
}

bool InputRecorder::finish(bool quit, bool finished) {
    writer_.end(quit, buffer_, finished);
    file_.write(reinterpret_cast<const char*>(buffer_.data()),
                static_cast<std::streamsize>(buffer_.size()));
    buffer_.clear();
    // Closing flushes what the stream still holds, so fail() is asked afterwards to catch a write
    // error that shows up only then.
    file_.close();
    return !file_.fail();
}

RecordRead loadRecord(const std::filesystem::path& file) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec)
        return {std::nullopt, "cannot read the record '" + file.string() + "': " + ec.message()};
    // Checked before the buffer is allocated, so an oversized file costs no memory. A file of
    // exactly 64 MiB still passes.
    if (size > kLargestRecord)
        return {std::nullopt, "'" + file.string() + "' is too large to be an input record"};
    errno = 0;
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    // A read that comes up short counts as a failure, as when the file shrinks after its size was
    // taken. An empty file passes and is left to readRecord to judge.
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
        return {std::nullopt, "cannot read the record '" + file.string() +
                                  "': " + (errno ? std::strerror(errno) : "it cannot be read")};
    RecordRead read = readRecord(bytes);
    if (!read.record) read.error = "'" + file.string() + "': " + read.error;
    return read;
}

void applyRecordHeader(const RecordHeader& header, AppOptions& options) {
    options.seed = header.seed;
    options.level = header.level;
    options.offline = header.offline;
    options.feedUrl = header.feedUrl;
    // A limit of 0 is kept as a limit; a negative one becomes infinity.
    options.maxSeconds =
        header.timeLimit >= 0.0 ? header.timeLimit : std::numeric_limits<double>::infinity();
    options.headless = true;
    options.autopilot = false;
}

// An empty string means success. The entries are checked before any key is set, so a refused
// folder gets none of the record's keys.
std::string prepareReplayFolder(const std::filesystem::path& folder, const RecordHeader& header) {
    SettingsStore store(folder / "settings.db");
    if (!store.entries().empty())
        return "the data folder '" + folder.string() +
               "' holds saved progress; replay into an empty folder";
    for (const auto& [key, value] : header.keys)
        store.setInt(key, value);
    return {};
}

void ReplayFrontEnd::install(Runtime& runtime) {
    if (!record_.frames.empty())
        screen::setSize(record_.frames[0].screenWidth, record_.frames[0].screenHeight);
    runtime.system<RenderSystem>().setRenderer(nullptr);
    runtime.system<AudioSystem>().setBackend(nullptr);
    runtime.system<InputSystem>().setSource(std::make_unique<ReplayInput>(record_));
}

// Sets the screen to the recorded size before the frame runs, and only when it differs. `next_`
// moves on in present, so this must come before it in each step.
bool ReplayFrontEnd::pumpEvents(Runtime& /*runtime*/) {
    if (diverged_ || next_ >= record_.frames.size()) return false;
    const RecordFrame& f = record_.frames[next_];
    if (f.screenWidth != screen::width() || f.screenHeight != screen::height())
        screen::setSize(f.screenWidth, f.screenHeight);
    return true;
}

float ReplayFrontEnd::frameSeconds() {
    // Past the last frame a fixed length is returned instead of reading outside the vector.
    return next_ < record_.frames.size() ? record_.frames[next_].seconds : 0.02f;
}

void ReplayFrontEnd::present(Runtime& runtime) {
    if (next_ >= record_.frames.size()) return;
    // `next_` still points at the frame just run, so a mismatch at index 4 is stored as frame 5.
    // The count advances even then, which makes framesRun include the diverging frame, and the
    // next pumpEvents returns false.
    if (!(snapshotOf(runtime.system<InputSystem>()) == record_.frames[next_].state))
        diverged_ = static_cast<int>(next_) + 1;
    ++next_;
}

}  // namespace tw
