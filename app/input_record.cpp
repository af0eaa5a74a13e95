/*
 * Turns recorded input into bytes and back. A record is a magic, a version, a header, tagged
 * frames and an end piece holding the frame count, the ending and a checksum. RecordWriter appends
 * these to the caller's buffer and carries its frame count and checksum from call to call, so
 * header() comes first, then the frames, then end(). readRecord checks magic, version and
 * checksum, then parses through In, where the first error turns later reads into zeros and empty
 * texts. Writing and reading functions pair up and must keep the same fields in the same order.
 */
#include "app/input_record.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <iterator>

#include "engine/base/assert.h"
#include "engine/input/input_system.h"
#include "engine/platform/web_address.h"
#include "game/core/level_table.h"

namespace tw {

namespace {

constexpr char kMagic[8] = {'T', 'W', 'R', 'E', 'C', 'O', 'R', 'D'};
constexpr std::uint8_t kFrameTag = 'F';
constexpr std::uint8_t kEndTag = 'E';
constexpr std::uint64_t kFnvOffset = 1469598103934665603ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

// Low byte first: the bytes 01 02 followed by six zeros give 513. The span must hold at least 8
// bytes; readRecord makes sure of 8 + 4 + 8 = 20 before it calls this.
std::uint64_t readU64(std::span<const std::uint8_t> b) {
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i)
        v |= static_cast<std::uint64_t>(b[static_cast<std::size_t>(i)]) << (8 * i);
    return v;
}

// --- Writing ------------------------------------------------------------------------------

class Out {
public:
    explicit Out(std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
    void u8(std::uint8_t v) { bytes_.push_back(v); }
    // Low byte first, by shifting, so the bytes do not depend on the machine's own order: 258 is
    // written as 02 01 00 00.
    void u32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void u64(std::uint64_t v) {
        for (int i = 0; i < 8; ++i)
            bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    // Negative numbers go through as their two's complement bits: -1 becomes four FF bytes, and
    // In::i32 casts them back to -1.
    void i32(int v) { u32(static_cast<std::uint32_t>(v)); }
    // The exact bits are stored, not a decimal text, so a replay gets the identical value back.
    void f32(float v) { u32(std::bit_cast<std::uint32_t>(v)); }
    void f64(double v) { u64(std::bit_cast<std::uint64_t>(v)); }
    void vec2(Vec2 v) {
        f32(v.x);
        f32(v.y);
    }
    void vec3(Vec3 v) {
        f32(v.x);
        f32(v.y);
        f32(v.z);
    }
    // The length in bytes comes first and there is no terminator. To be read back, a text must be
    // no longer than RecordLimits::kString.
    void str(const std::string& s) {
        u32(static_cast<std::uint32_t>(s.size()));
        bytes_.insert(bytes_.end(), s.begin(), s.end());
    }

private:
    std::vector<std::uint8_t>& bytes_;
};

// --- Reading: every read checks what is left; the first failure sticks ---------------------

class In {
public:
    // Only a view is kept: the bytes must outlive the reader.
    explicit In(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    std::size_t offset() const { return at_; }
    bool atEnd() const { return at_ == bytes_.size(); }
    void fail(const std::string& why) {
        if (error_.empty()) error_ = why;
    }

    // Points p at the next n bytes and moves past them; on failure neither p nor the position
    // changes. Since at_ never passes the size, the subtraction cannot wrap, whereas at_ + n could
    // for a huge n.
    bool take(std::size_t n, const std::uint8_t*& p) {
        if (!ok()) return false;
        if (bytes_.size() - at_ < n) {
            fail("the record is cut short");
            return false;
        }
        p = bytes_.data() + at_;
        at_ += n;
        return true;
    }
    std::uint8_t u8() {
        const std::uint8_t* p = nullptr;
        return take(1, p) ? p[0] : 0;
    }
    std::uint32_t u32() {
        const std::uint8_t* p = nullptr;
        if (!take(4, p)) return 0;
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<std::uint32_t>(p[i]) << (8 * i);
        return v;
    }
    std::uint64_t u64() {
        const std::uint8_t* p = nullptr;
        if (!take(8, p)) return 0;
        std::uint64_t v = 0;
        for (int i = 0; i < 8; ++i)
            v |= static_cast<std::uint64_t>(p[i]) << (8 * i);
        return v;
    }
    int i32() { return static_cast<int>(u32()); }
    // NaN and infinity are refused here, so the code that checks ranges later need not think of
    // them. After any failure the result is 0.
    float f32() {
        const float v = std::bit_cast<float>(u32());
        if (!std::isfinite(v)) fail("a number that is not finite");
        return ok() ? v : 0.0f;
    }
    double f64() {
        const double v = std::bit_cast<double>(u64());
        if (!std::isfinite(v)) fail("a number that is not finite");
        return ok() ? v : 0.0;
    }
    Vec2 vec2() {
        const float x = f32();
        return {x, f32()};
    }
    Vec3 vec3() {
        const float x = f32();
        const float y = f32();
        return {x, y, f32()};
    }
    std::string str() {
        const std::uint32_t n = u32();
        // The length is held against the limit, and by take() against what is left, before the
        // string is built, so a damaged length cannot cause a huge allocation.
        if (ok() && n > RecordLimits::kString) fail("a text longer than the record allows");
        if (!ok()) return {};
        const std::uint8_t* p = nullptr;
        if (!take(n, p)) return {};
        return std::string(reinterpret_cast<const char*>(p), n);
    }
    // A count no greater than `most`.
    std::uint32_t count(std::uint32_t most, const char* what) {
        const std::uint32_t n = u32();
        if (ok() && n > most) fail(std::string("too many ") + what);
        // 0 after a failure, so that the caller's loop over the items does not run.
        return ok() ? n : 0;
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
    std::string error_;
};

// The same six fields are written whatever the type of the event, so readEvent needs no case for
// each type.
void writeEvent(Out& o, const InputEvent& e) {
    o.u8(static_cast<std::uint8_t>(e.type));
    o.i32(e.code);
    o.vec2(e.position);
    o.vec3(e.acceleration);
    o.f32(e.value);
    o.str(e.axis);
}

InputEvent readEvent(In& in) {
    InputEvent e;
    const std::uint8_t type = in.u8();
    // The bound takes Tilt as the highest type: one added after it would be refused until this
    // line follows. After a failure the cast value does not matter, since the whole record is
    // refused.
    if (type > static_cast<std::uint8_t>(InputEvent::Type::Tilt)) in.fail("unknown input event");
    e.type = static_cast<InputEvent::Type>(type);
    e.code = in.i32();
    e.position = in.vec2();
    e.acceleration = in.vec3();
    e.value = in.f32();
    e.axis = in.str();
    return e;
}

void writeSnapshot(Out& o, const InputSnapshot& s) {
    o.u8(s.mouseHeld);
    o.vec2(s.mouse);
    o.u32(s.keysHeld);
    o.u32(static_cast<std::uint32_t>(s.touches.size()));
    for (const Touch& t : s.touches) {
        o.i32(t.fingerId);
        o.vec2(t.position);
        o.u8(static_cast<std::uint8_t>(t.phase));
    }
    o.vec3(s.acceleration);
    o.u32(static_cast<std::uint32_t>(s.axes.size()));
    for (const auto& [name, value] : s.axes) {
        o.str(name);
        o.f32(value);
    }
    o.u32(static_cast<std::uint32_t>(s.buttons.size()));
    for (const auto& [name, pressed] : s.buttons) {
        o.str(name);
        o.u8(pressed ? 1 : 0);
    }
}

InputSnapshot readSnapshot(In& in) {
    InputSnapshot s;
    s.mouseHeld = in.u8();
    s.mouse = in.vec2();
    s.keysHeld = in.u32();
    const std::uint32_t touches = in.count(RecordLimits::kTouches, "touches");
    // Testing ok() on each pass stops the loop at the first failure instead of filling the list
    // with zeroed touches.
    for (std::uint32_t i = 0; i < touches && in.ok(); ++i) {
        Touch t;
        t.fingerId = in.i32();
        t.position = in.vec2();
        const std::uint8_t phase = in.u8();
        // As with the event types, a phase added after Canceled needs this bound moved.
        if (phase > static_cast<std::uint8_t>(TouchPhase::Canceled)) in.fail("unknown touch phase");
        t.phase = static_cast<TouchPhase>(phase);
        s.touches.push_back(t);
    }
    s.acceleration = in.vec3();
    const std::uint32_t axes = in.count(RecordLimits::kVirtuals, "virtual axes");
    for (std::uint32_t i = 0; i < axes && in.ok(); ++i) {
        // The name is read into a local first: the order in which function arguments are evaluated
        // is not fixed, so two reads in one call could swap the name and its value.
        std::string name = in.str();
        s.axes.emplace_back(std::move(name), in.f32());
    }
    const std::uint32_t buttons = in.count(RecordLimits::kVirtuals, "virtual buttons");
    for (std::uint32_t i = 0; i < buttons && in.ok(); ++i) {
        std::string name = in.str();
        const std::uint8_t pressed = in.u8();
        if (pressed > 1) in.fail("a virtual button that is neither up nor down");
        s.buttons.emplace_back(std::move(name), pressed == 1);
    }
    return s;
}

// Takes the hash so far, so a record hashed piece by piece gives the same result as hashed in one
// go: fnv1a(fnv1a(h, a), b) equals fnv1a(h, a followed by b).
std::uint64_t fnv1a(std::uint64_t h, std::span<const std::uint8_t> bytes) {
    for (std::uint8_t b : bytes) {
        h ^= b;
        h *= kFnvPrime;
    }
    return h;
}

}  // namespace

// Hashes the exact bits of maths results in double and in float, so that a library that rounds
// even one of them differently almost surely gives another number. Changing the inputs, the
// functions or their order changes the result too, and it would then no longer match the value
// stored in records already written.
std::uint64_t floatFingerprint() {
    // Read through volatile, so that the compiler cannot work the results out itself (it
    // would, correctly rounded, whatever the maths library at run time gives).
    static volatile double inputs[] = {0.3, 1.1, 2.7, -0.8, 0.55, 4.0e3};
    std::uint64_t h = kFnvOffset;
    const auto mix = [&h](std::uint64_t bits) {
        for (int i = 0; i < 8; ++i) {
            h ^= (bits >> (8 * i)) & 0xffu;
            h *= kFnvPrime;
        }
    };
    const auto mixDouble = [&mix](double v) { mix(std::bit_cast<std::uint64_t>(v)); };
    // The 32 bits are widened to 64, so four zero bytes are hashed after each float.
    const auto mixFloat = [&mix](float v) { mix(std::bit_cast<std::uint32_t>(v)); };
    for (std::size_t i = 0; i < std::size(inputs); ++i) {
        const double x = inputs[i];
        mixDouble(std::sin(x));
        mixDouble(std::cos(x));
        mixDouble(std::tan(x));
        mixDouble(std::atan2(x, 0.7));
        // fmod brings the input into the range acos accepts: 2.7 becomes about 0.7 and 4000
        // becomes 0.
        mixDouble(std::acos(std::fmod(x, 1.0)));
        // Dividing keeps the result finite: 4000 gives exp(4), about 54.6, where exp(4000) would
        // overflow to infinity.
        mixDouble(std::exp(x / 1000.0));
        // A negative base with a fractional exponent would give NaN, so -0.8 goes in as 0.8.
        mixDouble(std::pow(std::abs(x), 0.37));
        const float f = static_cast<float>(x);
        mixFloat(std::sin(f));
        mixFloat(std::cos(f));
        mixFloat(std::tan(f));
        mixFloat(std::atan2(f, 0.7f));
        mixFloat(std::acos(std::fmod(f, 1.0f)));
        mixFloat(std::exp(f / 1000.0f));
        mixFloat(std::pow(std::abs(f), 0.37f));
    }
    // A hash of 0 is turned into 1, so 0 is never returned.
    return h == 0 ? 1 : h;
}

std::uint64_t recordChecksum(std::span<const std::uint8_t> bytes) {
    return fnv1a(kFnvOffset, bytes);
}

// The sizes of the touch lists are compared first, which keeps the index loop within both. Touches
// are then compared in list order by the three values a record stores, so the same touches in
// another order count as different.
bool InputSnapshot::operator==(const InputSnapshot& o) const {
    if (mouseHeld != o.mouseHeld || mouse != o.mouse || keysHeld != o.keysHeld ||
        acceleration != o.acceleration || axes != o.axes || buttons != o.buttons ||
        touches.size() != o.touches.size())
        return false;
    for (std::size_t i = 0; i < touches.size(); ++i) {
        const Touch& a = touches[i];
        const Touch& b = o.touches[i];
        if (a.fingerId != b.fingerId || a.position != b.position || a.phase != b.phase)
            return false;
    }
    return true;
}

InputSnapshot snapshotOf(const InputSystem& input) {
    InputSnapshot s;
    const InputState& state = input.state();
    for (int b = 0; b < kMouseButtonCount; ++b) {
        // One bit for each button: buttons 0 and 2 held give 1 + 4 = 5.
        if (state.mouseHeld(b)) s.mouseHeld |= static_cast<std::uint8_t>(1u << b);
    }
    s.mouse = state.mousePosition();
    for (int k = 0; k < kKeyCount; ++k) {
        // Key number k becomes bit k of a 32-bit word, so kKeyCount must not go above 32.
        if (state.keyHeld(static_cast<Key>(k))) s.keysHeld |= 1u << k;
    }
    s.touches = state.touches();
    s.acceleration = state.acceleration();
    s.axes = input.virtuals().axisValues();
    s.buttons = input.virtuals().buttonStates();
    return s;
}

// Adds to the checksum what was appended since `from`. Each piece notes its own starting size, so
// the caller may write out and empty the buffer between pieces without changing the checksum.
void RecordWriter::sum(const std::vector<std::uint8_t>& out, std::size_t from) {
    checksum_ = fnv1a(checksum_, std::span(out).subspan(from));
}

void RecordWriter::header(const RecordHeader& h, std::vector<std::uint8_t>& out) {
    const std::size_t from = out.size();
    Out o(out);
    for (char c : kMagic)
        o.u8(static_cast<std::uint8_t>(c));
    TW_ASSERT(h.version >= 1 && h.version <= kRecordVersion, "a record version this game writes");
    o.u32(h.version);
    // Version 1 has no fingerprint; readRecord skips the field under the same condition.
    if (h.version >= 2) o.u64(h.floatFingerprint);
    o.u32(h.seed);
    o.i32(h.level);
    // Offline is 1 and unattended is 2, so both together give 3, the highest value readRecord
    // accepts.
    o.u8(static_cast<std::uint8_t>((h.offline ? 1 : 0) | (h.unattended ? 2 : 0)));
    o.f64(h.timeLimit);
    o.str(h.feedUrl);
    o.u32(static_cast<std::uint32_t>(h.keys.size()));
    for (const auto& [key, value] : h.keys) {
        o.str(key);
        o.i32(value);
    }
    sum(out, from);
}

void RecordWriter::frame(const RecordFrame& f, std::vector<std::uint8_t>& out) {
    const std::size_t from = out.size();
    Out o(out);
    o.u8(kFrameTag);
    o.f32(f.seconds);
    o.i32(f.screenWidth);
    o.i32(f.screenHeight);
    o.u32(static_cast<std::uint32_t>(f.events.size()));
    for (const InputEvent& e : f.events)
        writeEvent(o, e);
    writeSnapshot(o, f.state);
    sum(out, from);
    // end() writes this count, and readRecord compares it with the frames it has read.
    ++frames_;
}

void RecordWriter::end(bool quit, std::vector<std::uint8_t>& out, bool finished) {
    const std::size_t from = out.size();
    Out o(out);
    o.u8(kEndTag);
    o.u32(frames_);
    // Quit wins when both flags are set: the byte is then 1, and the record reads back as quit and
    // not finished.
    o.u8(quit ? 1 : finished ? 2 : 0);
    sum(out, from);
    // Written after sum(), because the checksum cannot cover its own bytes.
    o.u64(checksum_);
}

std::vector<std::uint8_t> writeRecord(const InputRecord& record) {
    std::vector<std::uint8_t> out;
    RecordWriter w;
    w.header(record.header, out);
    for (const RecordFrame& f : record.frames)
        w.frame(f, out);
    w.end(record.quit, out, record.finished);
    return out;
}

// Gives either the whole record with an empty reason, or no record and the reason; a partly read
// record is never returned.
RecordRead readRecord(std::span<const std::uint8_t> bytes) {
    In in(bytes);
    auto refused = [&](const std::string& why) { return RecordRead{std::nullopt, why}; };

    const std::uint8_t* magic = nullptr;
    if (!in.take(sizeof kMagic, magic) || std::memcmp(magic, kMagic, sizeof kMagic) != 0)
        return refused("not a Tidewatch input record");
    const std::uint32_t version = in.u32();
    if (!in.ok()) return refused(in.error());
    // Judged before the checksum, so a record of an unknown version is refused by its number and
    // not as damaged.
    if (version < 1 || version > kRecordVersion)
        return refused("the record is of version " + std::to_string(version) +
                       "; this game replays versions 1 to " + std::to_string(kRecordVersion));

    // The checksum is the last 8 bytes and covers all before them: checked first, so that a
    // record cut short or changed anywhere is refused as damaged before it is parsed.
    if (bytes.size() < sizeof kMagic + 4 + 8 ||
        readU64(bytes.last(8)) != fnv1a(kFnvOffset, bytes.first(bytes.size() - 8)))
        return refused("the record is damaged or cut short (its checksum does not match)");

    InputRecord r;
    RecordHeader& h = r.header;
    h.version = version;
    if (version >= 2) h.floatFingerprint = in.u64();
    h.seed = in.u32();
    h.level = in.i32();
    const std::uint8_t flags = in.u8();
    if (flags > 3) in.fail("unknown options in the record's header");
    h.offline = flags & 1;
    h.unattended = flags & 2;
    h.timeLimit = in.f64();
    h.feedUrl = in.str();
    const std::uint32_t keys = in.count(RecordLimits::kKeys, "stored keys");
    for (std::uint32_t i = 0; i < keys && in.ok(); ++i) {
        // Read before the call for the same reason as the names in readSnapshot: the key must come
        // out of the bytes before its value.
        std::string key = in.str();
        h.keys.emplace_back(std::move(key), in.i32());
    }
    if (in.ok() && (h.level < 0 || h.level > kLevelCount)) in.fail("a level out of range");
    // The address is fetched by the replay: only what --feed-url itself would accept.
    if (in.ok() && !h.feedUrl.empty() && !isWebAddress(h.feedUrl))
        in.fail("a feed address that is not an http or https address");

    bool ended = false;
    while (in.ok() && !ended) {
        // Each pass reads at least this byte or fails, so the loop ends. Bytes that run out with
        // no end piece fail here as cut short.
        const std::uint8_t tag = in.u8();
        if (!in.ok()) break;
        if (tag == kFrameTag) {
            RecordFrame f;
            f.seconds = in.f32();
            // Above 0 and up to 1 second: 0.02 passes, while 0 and 1.5 are refused.
            if (in.ok() && !(f.seconds > 0.0f && f.seconds <= 1.0f))
                in.fail("a frame of the record lasts an impossible time");
            f.screenWidth = in.i32();
            f.screenHeight = in.i32();
            if (in.ok() && (f.screenWidth < 1 || f.screenWidth > 16384 || f.screenHeight < 1 ||
                            f.screenHeight > 16384))
                in.fail("a frame of the record has an impossible screen size");
            const std::uint32_t events = in.count(RecordLimits::kEvents, "events in a frame");
            for (std::uint32_t i = 0; i < events && in.ok(); ++i)
                f.events.push_back(readEvent(in));
            f.state = readSnapshot(in);
            // A frame that failed halfway is added as well, but the loop then stops and the record
            // is refused below.
            r.frames.push_back(std::move(f));
        } else if (tag == kEndTag) {
            const std::uint32_t frames = in.u32();
            const std::uint8_t quit = in.u8();
            if (in.ok() && frames != r.frames.size()) in.fail("a wrong frame count");
            if (in.ok() && quit > 2) in.fail("an unknown ending");
            r.quit = quit == 1;
            r.finished = quit == 2;
            // Taken before the checksum is read, so that the hash covers the bytes up to it and
            // not the checksum itself.
            const std::size_t summed = in.offset();
            const std::uint64_t checksum = in.u64();
            // The earlier check took the last 8 bytes as the checksum; this one takes those that
            // follow the end piece, which are others when the end piece is not last.
            if (in.ok() && checksum != fnv1a(kFnvOffset, bytes.first(summed)))
                in.fail("a checksum that does not match");
            ended = true;
        } else {
            // The tag has already been read, so its own place is one back: a bad tag at byte 40
            // leaves the offset at 41.
            in.fail("an unknown piece at byte " + std::to_string(in.offset() - 1));
        }
    }
    if (!in.ok()) {
        const std::string& why = in.error();
        // A reason that already starts with "the record is" stands as it is, so that a short
        // record does not read "the record is damaged (the record is cut short)".
        return refused(why.rfind("the record is", 0) == 0 ? why
                                                          : "the record is damaged (" + why + ")");
    }
    if (!in.atEnd()) return refused("the record is damaged (bytes after its end)");
    return {std::move(r), {}};
}

}  // namespace tw
