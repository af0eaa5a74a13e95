// Keeps Mesa's DRI driver mapped for the whole test program. Mesa unloads it when a display
// closes, and LeakSanitizer then sees the allocations the driver keeps for the process as
// coming from no module at all, which no suppression can name; kept mapped, they carry the
// driver's name, which lsan.supp lists.
#include <dlfcn.h>

#include <initializer_list>

namespace {

struct KeepGlDriver {
    KeepGlDriver() {
        for (const char* path : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
                                 "/usr/lib/x86_64-linux-gnu/dri/kms_swrast_dri.so"}) {
            dlopen(path, RTLD_NOW | RTLD_NODELETE | RTLD_GLOBAL);
        }
    }
} keepGlDriver;

}  // namespace
