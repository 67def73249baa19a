// retain and release pairs on an application instance against a plain NSObject
// (reference_count_bench.mm).
#pragma once

namespace bench {

// The largest thread count measured.
constexpr int kMaxReferenceCountThreads = 8;

// Makes one application instance (with its managed peer) and one NSObject per thread.
void prepare_reference_count_scene();

}  // namespace bench
