/*
 * Checks that the process-wide app identifier has a default, can be replaced, and ends the program
 * when malformed.
 */
#include "engine/platform/app_identity.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

TEST(AppIdentity, DefaultsToTheGamesPackageNameAndCanBeSet) {
    EXPECT_EQ(appIdentifier(), "com.tidewatch.game");
    setAppIdentifier("com.maker.tidewatch_hd");
    EXPECT_EQ(appIdentifier(), "com.maker.tidewatch_hd");
    // Put back, because the value outlives this test and the other one expects the default.
    setAppIdentifier("com.tidewatch.game");
}

TEST(AppIdentityDeathTest, IdentifiersThatAreNotPackageNamesAreAProgrammingError) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const char* identifier : {"", "com..game", "com.game.", "com.tide watch", "com/x"}) {
        SCOPED_TRACE(identifier);
        EXPECT_DEATH(setAppIdentifier(identifier), "app identifier");
    }
    // The death checks ran in child processes, so this process keeps its value.
    EXPECT_EQ(appIdentifier(), "com.tidewatch.game");
}

}  // namespace
}  // namespace tw
