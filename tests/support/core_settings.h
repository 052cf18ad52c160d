#pragma once
// The core settings a host program chooses for itself, for the tests that
// show the library leaves them as the host set them: cores of a bounded size
// and dumpable (a debugger may attach). Header only.
#include <sys/prctl.h>
#include <sys/resource.h>

namespace korva::tests {

struct CoreSettings {
    rlimit limit{};
    bool set = false;  // false: this process may not choose them
};

// Sets them in this process (a child of the test's own).
inline CoreSettings SetHostCoreSettings() {
    CoreSettings s;
    ::getrlimit(RLIMIT_CORE, &s.limit);
    s.limit.rlim_cur = s.limit.rlim_max == RLIM_INFINITY ? 1 << 20 : s.limit.rlim_max;
    s.set = ::setrlimit(RLIMIT_CORE, &s.limit) == 0 && ::prctl(PR_SET_DUMPABLE, 1, 0, 0, 0) == 0;
    return s;
}

// 0 when they are still as set; else 2 for a changed limit, 4 for a process
// made not dumpable (or both).
inline int CoreSettingsChanged(const CoreSettings& s) {
    rlimit now{};
    ::getrlimit(RLIMIT_CORE, &now);
    int changed = 0;
    if (now.rlim_cur != s.limit.rlim_cur || now.rlim_max != s.limit.rlim_max) changed |= 2;
    if (::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0) != 1) changed |= 4;
    return changed;
}

}  // namespace korva::tests
