#include "host/core_dumps.h"

#include <sys/prctl.h>
#include <sys/resource.h>

namespace korva {

void TurnOffCoreDumps() {
    // Not dumpable covers a core handed to a collector program too, which
    // the size limit alone does not stop.
    ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
    struct rlimit none {};
    ::setrlimit(RLIMIT_CORE, &none);
}

}  // namespace korva
