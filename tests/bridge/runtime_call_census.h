// Calls the bridge makes into Mono that leave no trace this runtime can show: on Linux,
// mono_thread_detach_if_exiting never detaches (only macOS marks exiting threads), and a weak
// handle does not say whether it tracks resurrection. Counted through the linker's --wrap, per
// calling thread, each call stamped with a number from one process-wide sequence.
#pragma once

#include <stdint.h>

namespace bridge_tests {

struct RuntimeCallCensus {
    int detach_checks = 0;
    uint64_t last_detach_check = 0;  // its sequence number, 0 before the first
    int weak_handles = 0;
    bool last_weak_handle_tracks_resurrection = false;
};

// This thread's counts.
RuntimeCallCensus& this_thread_runtime_calls();

// The next number of the sequence the census stamps its calls with.
uint64_t next_call_sequence();

}  // namespace bridge_tests
