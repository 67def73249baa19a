// Trampolines 5, 6, 8 and 31 against bare invocations (message_bench.mm).
#pragma once

namespace bench {

// Makes the instances and arguments the message benchmarks use; call once after the host starts.
void prepare_message_scene();

}  // namespace bench
