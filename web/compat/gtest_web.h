// The browser build's unit tests run under node, where no second process can be started, so
// GoogleTest has no death tests there: EXPECT_DEATH and ASSERT_DEATH skip the rest of their
// test with the reason. Included before every test source of the browser build.
#pragma once

#define EXPECT_DEATH(statement, matcher) \
    GTEST_SKIP() << "a death test needs a second process, which node cannot start here"
#define ASSERT_DEATH(statement, matcher) EXPECT_DEATH(statement, matcher)
