#include "reference_count_bench.h"

#import <Foundation/Foundation.h>

#include <benchmark/benchmark.h>

#include <stdio.h>
#include <stdlib.h>

#include "bench_host.h"
#include "objc_send/objc_send.h"

namespace bench {
namespace {

struct Instances {
    id application[kMaxReferenceCountThreads] = {};  // AppDelegate, made native-first
    id plain[kMaxReferenceCountThreads] = {};         // NSObject
};

Instances& instances() {
    static Instances the_instances;
    return the_instances;
}

// One pair per iteration, on the calling thread's own instance; items are pairs.
void run_pairs(benchmark::State& state, id object) {
    for (auto _ : state) {
        objc_send<id>(object, @selector(retain));
        objc_send<void>(object, @selector(release));
    }
    state.SetItemsProcessed(state.iterations());
}

void RetainRelease_ApplicationInstance(benchmark::State& state) {
    run_pairs(state, instances().application[state.thread_index()]);
}
BENCHMARK(RetainRelease_ApplicationInstance)->ThreadRange(1, kMaxReferenceCountThreads)->UseRealTime();

void RetainRelease_NSObject(benchmark::State& state) {
    run_pairs(state, instances().plain[state.thread_index()]);
}
BENCHMARK(RetainRelease_NSObject)->ThreadRange(1, kMaxReferenceCountThreads)->UseRealTime();

}  // namespace

void prepare_reference_count_scene() {
    for (int i = 0; i < kMaxReferenceCountThreads; ++i) {
        id application = [[objc_getClass("AppDelegate") alloc] init];
        // Ours and the managed peer's: the pairs run on an instance whose handle is strong.
        if (application == nil || [application retainCount] != 2) {
            fprintf(stderr, "reference-count benchmarks: the AppDelegate has no managed peer\n");
            abort();
        }
        instances().application[i] = application;
        instances().plain[i] = [[NSObject alloc] init];
    }
}

}  // namespace bench
