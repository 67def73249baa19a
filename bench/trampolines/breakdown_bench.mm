// The bridge operations that one trampoline call makes, one at a time: where a trampoline's
// time goes beyond its managed method.
#import <Foundation/Foundation.h>

#include <benchmark/benchmark.h>

#include <mono/jit/jit.h>

#include "bench_host.h"
#include "breakdown_bench.h"

namespace bench {
namespace {

constexpr MethodDefReference kNavigationDecision{0x140e};

struct Subjects {
    id user_instance = nil;       // an application instance with its managed peer
    id framework_object = nil;    // an NSObject whose managed peer exists
    id protocol_object = nil;     // an NSObject whose peer is the listener protocol's wrapper
};

Subjects& subjects() {
    static Subjects the_subjects;
    return the_subjects;
}

void Step_Attach(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(mono_jit_thread_attach(nullptr));
}
BENCHMARK(Step_Attach);

void Step_FindReceiver(benchmark::State& state) {
    id instance = subjects().user_instance;
    for (auto _ : state) {
        uint32_t exception_gchandle = 0;
        benchmark::DoNotOptimize(bridge_get_managed_object_fast(instance, &exception_gchandle));
    }
}
BENCHMARK(Step_FindReceiver);

void Step_ParameterType(benchmark::State& state) {
    MonoMethod* method = resolve_method(kNavigationDecision);
    for (auto _ : state) benchmark::DoNotOptimize(bridge_get_parameter_type(method, 4));
}
BENCHMARK(Step_ParameterType);

// One argument whose peer exists and fits: a class parameter, and an interface parameter.
void convert(benchmark::State& state, id native, int index) {
    MonoMethod* method = resolve_method(kNavigationDecision);
    MonoType* type = bridge_get_parameter_type(method, index);
    SEL sel = @selector(webView:decidePolicyForNavigationAction:request:frame:decisionListener:);
    for (auto _ : state) {
        uint32_t exception_gchandle = 0;
        int32_t created = 0;
        benchmark::DoNotOptimize(
            bridge_get_managed_peer_of_type(native, false, type, &created, sel, method, &exception_gchandle));
    }
}

void Step_ConvertExistingPeer_Class(benchmark::State& state) {
    convert(state, subjects().framework_object, 1);
}
BENCHMARK(Step_ConvertExistingPeer_Class);

void Step_ConvertExistingPeer_Interface(benchmark::State& state) {
    convert(state, subjects().protocol_object, 4);
}
BENCHMARK(Step_ConvertExistingPeer_Interface);

}  // namespace

void prepare_breakdown_scene(id user_instance, id framework_object, id protocol_object) {
    subjects() = Subjects{user_instance, framework_object, protocol_object};
}

}  // namespace bench
