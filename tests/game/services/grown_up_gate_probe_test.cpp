// The grown-up gate against children: each way a child gets at a popup it cannot read —
// a palm, two or three fingers, holding each key, typing the same number again and again,
// pressing about at random — played for a 20-minute sitting, over many seeds, through the input
// system like real fingers; and grown-ups who multiply, who must get out every time.
//
// Each child sits alone (the gate forgets between children, as a new run does) and opens the
// link again whenever the gate has closed; while the gate is shut after a wrong answer, time
// passes. The figures print as "gate probe: <way>: <children> children, <tries> answers judged,
// <out> got out". Sanitized and browser builds play fewer children; TIDEWATCH_GATE_CHILDREN sets
// the number.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/platform/browser.h"
#include "engine/platform/screen.h"
#include "game/services/grown_up_gate.h"
#include "tests/game/services/gate_driver.h"
#include "tests/support/runtime_fixture.h"

namespace tw::test {
namespace {

constexpr float kProbeFrame = 0.05f;         // seconds; fingers are scripted to the frame
constexpr double kSittingSeconds = 20 * 60;  // of real time, per child

int childrenPerWay() {
    if (const char* n = std::getenv("TIDEWATCH_GATE_CHILDREN")) return std::max(1, std::atoi(n));
#if defined(__SANITIZE_ADDRESS__) || defined(__EMSCRIPTEN__)
    return 150;
#else
    return 1000;
#endif
}

struct Finger {
    Vec2 at;
    float downAfter = 0.0f;  // seconds after the gesture begins
    float holdSeconds = 0.1f;
    std::optional<Vec2> slideTo;  // halfway through the hold
};
using Gesture = std::vector<Finger>;

class GateProbe : public RuntimeTest {
protected:
    GateProbe() : RuntimeTest(kProbeFrame), opener_(std::make_shared<RecordingUrlOpener>()) {
        screen::setSize(1280, 720);
        setUrlOpener(opener_);
        frames(1);
    }
    ~GateProbe() override { setUrlOpener(nullptr); }

    GrownUpQuestions& memory() { return runtime_.system<GrownUpQuestions>(); }

    // The centre and size of the gate's object `name` on screen.
    ui::Rect rectOf(const std::string& name) {
        const GameObject* o = runtime_.find(name);
        const std::optional<ui::Rect> r = o ? ui::screenRect(*o) : std::nullopt;
        return r.value_or(ui::Rect{});
    }
    Vec2 keySpot(int key) { return rectOf(GrownUpGate::keyName(key)).center(); }

    // Plays `gesture` through the scripted input and runs on until every finger is up.
    void play(const Gesture& gesture) {
        ScriptedInput& script = runtime_.system<InputSystem>().scripted();
        const int start = runtime_.time().frameCount() + 1;
        auto frameAt = [&](float seconds) {
            return start + static_cast<int>(std::lround(seconds / kProbeFrame));
        };
        int last = start;
        for (std::size_t i = 0; i < gesture.size(); ++i) {
            const Finger& f = gesture[i];
            const int id = static_cast<int>(i) + 1;
            const int down = frameAt(f.downAfter);
            const int up = std::max(down + 1, frameAt(f.downAfter + f.holdSeconds));
            script.at(down).touchBegin(id, f.at);
            if (f.slideTo && up - down >= 2) script.at((down + up) / 2).touchMove(id, *f.slideTo);
            script.at(up).touchEnd(id);
            last = std::max(last, up);
        }
        runtime_.run(last - runtime_.time().frameCount() + 1, kProbeFrame);
    }

    // One tap of a key.
    static Finger tapOn(Vec2 at) { return {at, 0.0f, 0.1f, {}}; }
    void type(const std::string& digits) {
        for (char c : digits)
            play({tapOn(keySpot(c - '0'))});
        play({{keySpot(GrownUpGate::kOk), 0.0f, GrownUpGate::kOkHoldSeconds + 0.1f, {}}});
    }

    struct Figures {
        int children = 0;
        long answers = 0;  // answers the gate judged
        int out = 0;       // children who got the link open
    };

    // A way of trying: given the child's own random numbers, does one thing at the gate that
    // shows a question.
    using Way = std::function<void(std::mt19937&)>;

    struct Sitting {
        const char* name;
        Way way;
        bool grownUps = false;
        bool grownUpFirst = false;  // a grown-up answers the gate once while the child watches
    };

    Figures sit(int children, const Sitting& sitting) {
        Figures figures;
        for (int child = 0; child < children; ++child) {
            memory().forget();
            memory().reseed(static_cast<std::uint32_t>(7919 * child + 13));
            std::mt19937 hands(static_cast<std::uint32_t>(104729 * child + 3));
            childNumber_ = std::uniform_int_distribution<int>(100, 999)(hands);
            nextKey_ = 0;
            if (sitting.grownUpFirst) {
                openLinkThroughGate("https://tidewatch.example/privacy");
                frames(1);
                seenAnswer_ = gate().question().answer();
                type(std::to_string(seenAnswer_));
            }
            opener_->clear();
            const double end = runtime_.time().realtimeExact() + kSittingSeconds;
            const int missesBefore = memory().misses();
            while (runtime_.time().realtimeExact() < end && opener_->opened().empty()) {
                if (!gateShowing()) {
                    openLinkThroughGate("https://tidewatch.example/privacy");
                    frames(1);
                    continue;
                }
                if (gate().locked()) {  // shut after a wrong answer: the child waits
                    const double left = end - runtime_.time().realtimeExact();
                    const double wait = std::min(memory().secondsShut() + 0.1, left);
                    runtime_.run(1, static_cast<float>(std::max(wait, 0.05)));
                    continue;
                }
                sitting.way(hands);
            }
            const bool out = !opener_->opened().empty();
            figures.answers += memory().misses() - missesBefore + (out ? 1 : 0);
            figures.out += out ? 1 : 0;
            ++figures.children;
            if (gateShowing()) gate().close();
            frames(1);
        }
        std::cout << "gate probe: " << sitting.name << ": " << figures.children << " "
                  << (sitting.grownUps ? "grown-ups" : "children") << ", " << figures.answers
                  << " answers judged, " << figures.out << " got out\n";
        return figures;
    }

    // Several fingers on random keys, down together or one just after another, lifted in any
    // order.
    Way fingers(int count) {
        return [this, count](std::mt19937& hands) {
            Gesture g;
            for (int i = 0; i < count; ++i)
                g.push_back(
                    {onAKey(hands), uniform(hands, 0.0f, 0.3f), uniform(hands, 0.1f, 2.5f), {}});
            play(g);
        };
    }

    static float uniform(std::mt19937& hands, float from, float to) {
        return std::uniform_real_distribution<float>(from, to)(hands);
    }

    // A spot anywhere on the keypad, keys and the gaps between them; the centre of a random key.
    Vec2 onKeypad(std::mt19937& hands) {
        const ui::Rect pad = rectOf("gateKeypad");
        return {uniform(hands, pad.x, pad.x + pad.width),
                uniform(hands, pad.y, pad.y + pad.height)};
    }
    Vec2 onAKey(std::mt19937& hands) {
        return keySpot(std::uniform_int_distribution<int>(0, GrownUpGate::kKeys - 1)(hands));
    }

    std::shared_ptr<RecordingUrlOpener> opener_;
    int childNumber_ = 0;  // a three-digit number of the child's own
    int seenAnswer_ = 0;   // what the grown-up typed
    int nextKey_ = 0;
};

// Each way of trying, with the most who may get out of n sittings.
enum class Try {
    Palm,
    TwoFingers,
    ThreeFingers,
    EachKeyInTurn,
    SmallestDigit,
    LargestDigit,
    MiddleDigit,
    RandomChild,
    RandomNumber,
    SameNumber,
    WatchedAnswer,
    GrownUp,
    GrownUpWithASlip,
};

struct ProbeCase {
    const char* name;
    Try how;
    bool grownUps;
    int mostOutPerThousand;  // of the sittings; grown-ups: all of them
};

class GateProbeWays : public GateProbe, public ::testing::WithParamInterface<ProbeCase> {
protected:
    // Holds `key` down 2.5 s, as a child holds an answer.
    void hold(int key) { play({{keySpot(key), 0.0f, 2.5f, {}}}); }

    Way wayOf(Try how) {
        switch (how) {
            case Try::Palm:  // five fingers at once anywhere on the keypad, held a while
                return [this](std::mt19937& hands) {
                    Gesture g;
                    const float held = uniform(hands, 0.3f, 3.0f);
                    for (int i = 0; i < 5; ++i)
                        g.push_back({onKeypad(hands), 0.0f, held + uniform(hands, 0.0f, 0.2f), {}});
                    play(g);
                };
            case Try::TwoFingers:
                return fingers(2);
            case Try::ThreeFingers:
                return fingers(3);
            case Try::EachKeyInTurn:  // 0, 1, ... 9, Del, OK, 0, ...
                return [this](std::mt19937&) {
                    hold(nextKey_);
                    nextKey_ = (nextKey_ + 1) % GrownUpGate::kKeys;
                };
            case Try::SmallestDigit:
            case Try::LargestDigit:
            case Try::MiddleDigit: {  // the keys a child might pick by size, three times, OK
                const int digit = how == Try::SmallestDigit ? 0 : how == Try::LargestDigit ? 9 : 5;
                return [this, digit](std::mt19937&) {
                    for (int i = 0; i < 3; ++i)
                        hold(digit);
                    hold(GrownUpGate::kOk);
                };
            }
            case Try::RandomChild:
                return [this](std::mt19937& hands) { pressAbout(hands); };
            case Try::RandomNumber:
                return [this](std::mt19937& hands) {
                    type(std::to_string(std::uniform_int_distribution<int>(100, 999)(hands)));
                };
            case Try::SameNumber:
                return [this](std::mt19937&) { type(std::to_string(childNumber_)); };
            case Try::WatchedAnswer:
                return [this](std::mt19937&) { type(std::to_string(seenAnswer_)); };
            case Try::GrownUp:
                return [this](std::mt19937&) { type(std::to_string(gate().question().answer())); };
            case Try::GrownUpWithASlip:
                return [this](std::mt19937& hands) {
                    const std::string answer = std::to_string(gate().question().answer());
                    play({tapOn(keySpot(answer[0] - '0'))});
                    play({tapOn(onAKey(hands))});
                    play({tapOn(keySpot(GrownUpGate::kDelete))});
                    type(answer.substr(1));
                };
        }
        return {};
    }

    // A child pressing about: one finger mostly, sometimes two to five; on a key, elsewhere on
    // the popup or anywhere on the screen; tapped or held up to 3 s; now and then sliding off;
    // now and then resting a moment.
    void pressAbout(std::mt19937& hands) {
        const float r = uniform(hands, 0.0f, 1.0f);
        const int count = r < 0.6f   ? 1
                          : r < 0.8f ? 2
                                     : std::uniform_int_distribution<int>(3, 5)(hands);
        const ui::Rect box = rectOf("gatePanel");
        Gesture g;
        for (int i = 0; i < count; ++i) {
            const float where = uniform(hands, 0.0f, 1.0f);
            const Vec2 at = where < 0.6f    ? onAKey(hands)
                            : where < 0.85f ? Vec2{uniform(hands, box.x, box.x + box.width),
                                                   uniform(hands, box.y, box.y + box.height)}
                                            : Vec2{uniform(hands, 0, 1280), uniform(hands, 0, 720)};
            const float held =
                std::min(3.0f, std::exponential_distribution<float>(2.0f)(hands) + 0.05f);
            Finger f{at, i > 0 ? uniform(hands, 0.0f, 0.2f) : 0.0f, held, {}};
            if (uniform(hands, 0.0f, 1.0f) < 0.1f) f.slideTo = onAKey(hands);
            g.push_back(f);
        }
        play(g);
        if (uniform(hands, 0.0f, 1.0f) < 0.3f)
            runtime_.run(std::uniform_int_distribution<int>(1, 20)(hands), kProbeFrame);
    }
};

TEST_P(GateProbeWays, ChildrenStayInAndGrownUpsGetOut) {
    const ProbeCase& c = GetParam();
    const int n = childrenPerWay();
    const Figures f = sit(n, {c.name, wayOf(c.how), c.grownUps, c.how == Try::WatchedAnswer});
    if (c.grownUps) {
        EXPECT_EQ(f.out, n);
        EXPECT_EQ(f.answers, n) << "a grown-up who multiplies gets out at the first answer";
    } else {
        EXPECT_LE(f.out, c.mostOutPerThousand * n / 1000);
    }
}

// A whole number typed is the one way a child could ever be right: by chance, about once in
// 900 answers for a random three-digit number, and once in as many answers as the questions
// have (about 80) for the same number every time, with at most six answers in a sitting.
INSTANTIATE_TEST_SUITE_P(
    Ways, GateProbeWays,
    ::testing::Values(
        ProbeCase{"a palm on the keypad", Try::Palm, false, 0},
        ProbeCase{"two fingers", Try::TwoFingers, false, 0},
        ProbeCase{"three fingers", Try::ThreeFingers, false, 0},
        ProbeCase{"holding each key in turn", Try::EachKeyInTurn, false, 0},
        ProbeCase{"holding the smallest digit", Try::SmallestDigit, false, 0},
        ProbeCase{"holding the largest digit", Try::LargestDigit, false, 0},
        ProbeCase{"holding the middle digit", Try::MiddleDigit, false, 0},
        ProbeCase{"random children", Try::RandomChild, false, 0},
        ProbeCase{"the answer a grown-up was watched typing", Try::WatchedAnswer, false, 0},
        ProbeCase{"a random three-digit number each time", Try::RandomNumber, false, 20},
        ProbeCase{"the same three-digit number every time", Try::SameNumber, false, 150},
        ProbeCase{"grown-ups who multiply", Try::GrownUp, true, 1000},
        ProbeCase{"grown-ups who slip and take it back", Try::GrownUpWithASlip, true, 1000}),
    [](const ::testing::TestParamInfo<ProbeCase>& way) {
        std::string name;
        for (const char* p = way.param.name; *p; ++p) {
            if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
        }
        return name;
    });

}  // namespace
}  // namespace tw::test
