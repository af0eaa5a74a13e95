// The shared runtime fixture for code that waits for the network or opens web addresses: the
// network reads as reachable and every address goes to a recording opener, so no test depends
// on the machine's network or starts a browser. Both are put back after the test.
#pragma once

#include <memory>

#include "engine/platform/browser.h"
#include "engine/platform/network.h"
#include "tests/support/runtime_fixture.h"

namespace tw::test {

class ConnectedTest : public RuntimeTest {
protected:
    ConnectedTest() : opener_(std::make_shared<RecordingUrlOpener>()) {
        setReachability(Reachability::Reachable);
        setUrlOpener(opener_);
    }
    ~ConnectedTest() override {
        setReachability(Reachability::Detect);
        setUrlOpener(nullptr);
    }

    // The addresses the code under test opened, oldest first.
    std::shared_ptr<RecordingUrlOpener> opener_;
};

}  // namespace tw::test
