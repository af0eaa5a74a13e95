// The kits' tests run on the shared runtime fixture: a runtime over a temporary data folder of
// its own, stepped in 0.02-s frames.
#pragma once

#include "tests/support/runtime_fixture.h"

namespace tw::test {

using KitTest = RuntimeTest;

}  // namespace tw::test
