// Recording a run's input and playing it back (see input_record.h for the file).
//
//   tidewatch --record run.twr --seed 7 --level 2 --headless   // writes run.twr as it plays
//   tidewatch --replay run.twr --data-dir empty-folder          // the same run, frame for frame
//
// A replay takes the seed, the level, the network state, the feed address and the time limit
// from the record, starts from the stored keys the record began with, and feeds each frame the
// events recorded for it, with the recorded frame length. After each frame it checks that the
// game read the same input state as when recording; a replay that goes its own way stops there.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "app/front_end.h"
#include "app/input_record.h"
#include "app/options.h"

namespace tw {

class Runtime;

// Plays the record `options.replayFile` back headless, to its end, with the trace on `out`
// when asked; into `options.dataDir`, or a temporary folder that goes with the run when none
// is given. One line on `err` says why a record cannot be replayed or where the replay went
// its own way. Returns the exit code: 0 when it ran to its end as recorded.
int runReplay(AppOptions options, std::ostream& out, std::ostream& err);

// Writes the record of a run while it runs.
class InputRecorder {
public:
    // Creates `file` (replacing one there); false with `error` set when it cannot.
    bool open(const std::filesystem::path& file, std::string& error);
    // Before the first frame: the header, from the options and the runtime's store as it is
    // now. `timeLimit` < 0: none.
    void begin(Runtime& runtime, const AppOptions& options, bool unattended, double timeLimit);
    // After each frame that lasted `seconds`: the events the input system took and the state
    // the game read.
    void afterFrame(Runtime& runtime, float seconds);
    // After the last frame: the end of the record (`finished`: the run ended at level 8's final
    // popup). False when the file could not be written.
    bool finish(bool quit, bool finished = false);

private:
    std::ofstream file_;
    RecordWriter writer_;
    std::vector<std::uint8_t> buffer_;
};

// The record at `file`, or why it cannot be replayed (one line).
RecordRead loadRecord(const std::filesystem::path& file);

// The options a replay of `header` runs with: its seed, level, network state, feed address and
// time limit over `options`, headless, without the autopilot.
void applyRecordHeader(const RecordHeader& header, AppOptions& options);

// Gives the store in `folder` the keys the record started with. Refuses (returns the reason)
// a folder whose store already holds saved progress: a replay never overwrites a player's.
std::string prepareReplayFolder(const std::filesystem::path& folder, const RecordHeader& header);

// Plays a record back: no picture or sound, the record's frames and input, nobody at the
// controls when the record was made so.
class ReplayFrontEnd final : public FrontEnd {
public:
    explicit ReplayFrontEnd(const InputRecord& record) : record_(record) {}
    const char* name() const override { return "replay"; }
    void install(Runtime& runtime) override;
    // False once every recorded frame has run, or after a frame that went its own way.
    bool pumpEvents(Runtime& runtime) override;
    float frameSeconds() override;
    // Checks the frame's input state against the record.
    void present(Runtime& runtime) override;
    bool unattended() const override { return record_.header.unattended; }

    // The first frame (1-based) whose input state differs from the record's; 0: none.
    int divergedAt() const { return diverged_; }
    int framesRun() const { return static_cast<int>(next_); }

private:
    const InputRecord& record_;  // outlives the front end
    std::size_t next_ = 0;       // the record's frame the next step runs
    int diverged_ = 0;
};

}  // namespace tw
