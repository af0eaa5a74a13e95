// InputRecord: a run's input, frame by frame, so that the run can be played again exactly
// (`tidewatch --record FILE`, then `tidewatch --replay FILE`). A run is deterministic for its
// seed, options, starting store and the input of each frame, so the record holds exactly those.
//
// File format, version 2. Integers are little-endian; f32 is an IEEE-754 float's bits as a u32;
// str is a u32 byte count followed by that many bytes.
//
//   header  "TWRECORD" (8 bytes), u32 version (2),
//           u64 fingerprint of the recording build's floating-point results (floatFingerprint;
//           version 2 only: a record of version 1 has none and is replayed unchecked),
//           u32 seed, i32 level (0: the main menu), u8 flags (1: offline, 2: unattended),
//           f64 time limit in simulated seconds (< 0: none), str feed address (empty: built in),
//           u32 key count, then per stored key at the start: str key, i32 value
//   frame   u8 'F', f32 frame seconds, i32 screen width, i32 screen height (pixels),
//           u32 event count, then per event:
//             u8 type (InputEvent::Type), i32 code, f32 x, f32 y, f32 ax, f32 ay, f32 az,
//             f32 value, str axis name
//           then the input state the game read in that frame, for checking a replay:
//             u8 mouse buttons held (bit per button), f32 mouse x, f32 mouse y,
//             u32 keys held (bit per Key), u32 touch count, per touch: i32 finger,
//             f32 x, f32 y, u8 phase (TouchPhase); f32 ax, f32 ay, f32 az (tilt);
//             u32 virtual axis count, per axis: str name, f32 value (as the on-screen
//             controls set it); u32 virtual button count, per button: str name, u8 pressed
//   end     u8 'E', u32 frame count, u8 how it ended (0 the time limit, 1 quitting, 2 level
//           8's final popup),
//           u64 FNV-1a (64 bit) of every byte before it
//
// Nothing may follow the end. Counts and lengths have fixed ceilings (RecordLimits), every
// float must be finite, the level one of the game's and the feed address an http or https
// address, so a damaged or forged record is refused before anything is built from it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/input_source.h"
#include "engine/input/touch.h"

namespace tw {

class InputSystem;

// The version this game writes; it reads this one and every one before it.
inline constexpr std::uint32_t kRecordVersion = 2;

// What a run was started with, beyond its input.
struct RecordHeader {
    std::uint32_t version = kRecordVersion;  // as read; a record is written back in it
    // floatFingerprint() of the build that recorded it; 0: not known (a record of version 1).
    std::uint64_t floatFingerprint = 0;
    std::uint32_t seed = 1;
    int level = 0;
    bool offline = false;
    bool unattended = true;   // nobody at the controls (adverts close by themselves)
    double timeLimit = -1.0;  // simulated seconds; < 0: none
    std::string feedUrl;
    std::vector<std::pair<std::string, int>> keys;  // the stored keys at the start, sorted
};

// The input state the game read in one frame.
struct InputSnapshot {
    std::uint8_t mouseHeld = 0;  // bit b: mouse button b held
    Vec2 mouse{0.0f};
    std::uint32_t keysHeld = 0;  // bit k: Key k held
    std::vector<Touch> touches;
    Vec3 acceleration{0.0f};
    std::vector<std::pair<std::string, float>> axes;    // virtual axes, by name
    std::vector<std::pair<std::string, bool>> buttons;  // virtual buttons, by name

    bool operator==(const InputSnapshot& other) const;
};

struct RecordFrame {
    float seconds = 0.0f;    // unscaled seconds the frame covered
    int screenWidth = 1280;  // pixels, as the frame ran
    int screenHeight = 720;
    std::vector<InputEvent> events;
    InputSnapshot state;
};

struct InputRecord {
    RecordHeader header;
    std::vector<RecordFrame> frames;
    bool quit = false;  // the run ended by quitting (the game or the player), not by its limit
    // An unattended run without a time limit ended at level 8's final popup.
    bool finished = false;
};

// Ceilings a record must stay under; a record beyond any of them is refused as damaged.
struct RecordLimits {
    static constexpr std::uint32_t kString = 4096;    // bytes in one string
    static constexpr std::uint32_t kKeys = 4096;      // stored keys in the header
    static constexpr std::uint32_t kEvents = 4096;    // events in one frame
    static constexpr std::uint32_t kTouches = 64;     // touches in one frame
    static constexpr std::uint32_t kVirtuals = 1024;  // virtual axes or buttons in one frame
};

// The outcome of reading a record: the record, or one line saying why it was refused.
struct RecordRead {
    std::optional<InputRecord> record;
    std::string error;
};

// Reads a whole record from `bytes` (any bytes: nothing is trusted). Never throws, never
// asserts; a record of another version, a damaged or a cut-short one gets an error line.
RecordRead readRecord(std::span<const std::uint8_t> bytes);

// A fingerprint of this build's floating-point results: the bits of a few results of the maths
// library (sin, cos, tan, atan2, acos, exp and pow, in float and double), which differ in their
// last bits from one maths library to another (the desktop's and the browser's). A run plays
// out the same from the same input only where the fingerprint is the same. Never 0.
std::uint64_t floatFingerprint();

// The checksum a record ends with, over `bytes` (all of the record before its last 8 bytes).
std::uint64_t recordChecksum(std::span<const std::uint8_t> bytes);

// The input state the game reads in this frame, from `input`.
InputSnapshot snapshotOf(const InputSystem& input);

// Builds a record's bytes piece by piece, keeping the checksum of all it has produced.
class RecordWriter {
public:
    // Each call appends its piece to `out` (the caller writes them out in order).
    void header(const RecordHeader& header, std::vector<std::uint8_t>& out);
    void frame(const RecordFrame& frame, std::vector<std::uint8_t>& out);
    void end(bool quit, std::vector<std::uint8_t>& out, bool finished = false);

private:
    void sum(const std::vector<std::uint8_t>& out, std::size_t from);
    std::uint64_t checksum_ = 1469598103934665603ull;  // the FNV-1a offset basis
    std::uint32_t frames_ = 0;
};

// A whole record's bytes (header, frames, end).
std::vector<std::uint8_t> writeRecord(const InputRecord& record);

}  // namespace tw
