// A runtime with its own temporary data folder, stepped in 0.02-s frames.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/runtime.h"

namespace tw::test {

inline std::filesystem::path makeTempFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tidewatch-kits-XXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    EXPECT_NE(made, nullptr);
    return pattern;
}

class KitTest : public ::testing::Test {
public:
    static RuntimeDef makeDef(const std::filesystem::path& folder) {
        RuntimeDef def;
        def.dataFolder = folder;
        return def;
    }

protected:
    KitTest() : folder_(makeTempFolder()), runtime_(makeDef(folder_)) {}
    ~KitTest() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    Scene& scene() { return runtime_.activeScene(); }
    void frames(int n) { runtime_.run(n, 0.02f); }
    void seconds(float s) { runtime_.runFor(s, 0.02f); }

    std::filesystem::path folder_;
    Runtime runtime_;
};

inline void expectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace tw::test
