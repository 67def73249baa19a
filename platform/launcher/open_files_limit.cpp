/*
 * Raises the soft open-files limit toward kMinimumOpenFiles, capped by the hard limit. A soft
 * limit that is unlimited or already high enough is left alone.
 */
#include "open_files_limit.h"

namespace launcher {

rlim_t raised_open_files_limit(rlim_t soft, rlim_t hard) {
    // For example, soft 256 with an unlimited hard limit gives 1024, and soft 256 with hard 512
    // gives 512. Soft 256 with hard 200 stays 256, because the cap is not above soft.
    if (soft != RLIM_INFINITY && soft < kMinimumOpenFiles) {
        rlim_t wanted = kMinimumOpenFiles;
        if (hard != RLIM_INFINITY && hard < wanted) wanted = hard;
        if (wanted > soft) return wanted;
    }
    return soft;
}

bool raise_open_files_limit() {
    struct rlimit limit;
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return false;
    rlim_t wanted = raised_open_files_limit(limit.rlim_cur, limit.rlim_max);
    // setrlimit is not called when nothing changes, and an unchanged limit counts as success.
    if (wanted == limit.rlim_cur) return true;
    limit.rlim_cur = wanted;
    return setrlimit(RLIMIT_NOFILE, &limit) == 0;
}

}  // namespace launcher
