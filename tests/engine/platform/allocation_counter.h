// Counts operator new calls in the whole test program, so a test can show that code allocates
// nothing. The replacement operators live in allocation_counter.cpp.
#pragma once

namespace tw::test {

// Number of operator new calls so far, on any thread.
long allocationCount();

}  // namespace tw::test
