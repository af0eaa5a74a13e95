// The fixture every runtime test builds on: a runtime over a data folder of its own (a fresh
// temporary folder per test, removed after it, so tests can run in parallel), stepped in
// fixed frames, with notes for the test's components to write into. A folder's fixture
// derives from RuntimeTest and adds the builders of its own scenes:
//
//   class PathTest : public RuntimeTest {};
//   TEST_F(PathTest, FollowerReachesTheEnd) { ...; seconds(2.0f); EXPECT_...; }
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/runtime.h"
#include "tests/support/temp_folder.h"

namespace tw::test {

inline constexpr float kFrame = 0.02f;  // the usual frame: one fixed physics step

class RuntimeTest : public ::testing::Test {
public:
    // A runtime definition whose settings and files go to `folder`, for a test that makes a
    // runtime of its own (for example a second one over the same folder, to see what stayed).
    static RuntimeDef makeDef(const std::filesystem::path& folder) {
        RuntimeDef def;
        def.dataFolder = folder;
        return def;
    }

protected:
    // A runtime stepped in frames of `frameSeconds` (game seconds at time scale 1).
    explicit RuntimeTest(float frameSeconds = kFrame)
        : frame_(frameSeconds), runtime_(makeDef(folder_.path())) {}

    Scene& scene() { return runtime_.activeScene(); }
    // The runtime's data folder, there until the test ends.
    const std::filesystem::path& folder() const { return folder_.path(); }

    // Runs `n` frames.
    void frames(int n) { runtime_.run(n, frame_); }
    // Runs frames for `s` game seconds.
    void seconds(float s) { runtime_.runFor(s, frame_); }
    // Runs the next frame and gives its number (the first frame is 1).
    int frame() {
        runtime_.step(frame_);
        return runtime_.time().frameCount();
    }
    // The number the next frame will have, for input scripted at it.
    int nextFrame() { return runtime_.time().frameCount() + 1; }
    // Runs frames until `done` holds or `maxSeconds` of game time pass; true if it held.
    template <class Fn>
    bool runUntil(Fn done, float maxSeconds = 20.0f) {
        for (int i = 0; i < static_cast<int>(maxSeconds / frame_); ++i) {
            if (done()) return true;
            frames(1);
        }
        return done();
    }

    // What the test's components note, made before the runtime so it outlives every one.
    std::vector<std::string> notes;

private:
    TempFolder folder_;
    float frame_;

protected:
    Runtime runtime_;
};

inline void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace tw::test
