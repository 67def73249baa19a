// Lookups in the class map (the user-type test) and in the protocol-wrapper map, after the
// start-up hook has handed the real table over: time per lookup against a plain binary search
// over the same keys, and the heap allocations made during the lookups (there must be none).
#include <benchmark/benchmark.h>

#include <objc/runtime.h>

#include <algorithm>
#include <string>
#include <vector>

#include "allocation_counter.h"
#include "bridge/bridge.h"
#include "ratio_report.h"
#include "registration/registration_map.h"
#include "setup/launcher_setup.h"

namespace {

// Every class of the table plus classes it does not hold, so that misses are measured too.
std::vector<Class> lookup_classes() {
    std::vector<Class> classes;
    for (const ClassMapEntry& entry : class_map) {
        if (entry.klass != Nil) classes.push_back(entry.klass);
    }
    for (const char* name : {"NSArray", "NSNumber", "NSData", "NSDate", "NSSet", "NSTimer"}) {
        if (Class klass = objc_getClass(name)) classes.push_back(klass);
    }
    return classes;
}

// Every protocol type of the table and as many keys that it lacks.
std::vector<uint32_t> lookup_protocol_types() {
    std::vector<uint32_t> keys;
    for (const ProtocolWrapperEntry& entry : protocol_wrapper_map) {
        keys.push_back(entry.protocol_type.packed);
        keys.push_back(entry.protocol_type.packed + 0x100);  // the next row of the same assembly
    }
    return keys;
}

const std::vector<Class>& classes() {
    static const std::vector<Class> all = lookup_classes();
    return all;
}

const std::vector<uint32_t>& protocol_types() {
    static const std::vector<uint32_t> all = lookup_protocol_types();
    return all;
}

// Runs `lookup` over every key per iteration; reports lookups done and allocations per lookup.
template <typename Key, typename Lookup>
void run_lookups(benchmark::State& state, const std::vector<Key>& keys, Lookup lookup) {
    uint64_t allocations = 0;
    for (auto _ : state) {
        bench::CountingAllocations counting;
        for (const Key& key : keys) benchmark::DoNotOptimize(lookup(key));
        allocations += counting.count();
    }
    const double lookups = static_cast<double>(state.iterations()) * static_cast<double>(keys.size());
    state.SetItemsProcessed(static_cast<int64_t>(lookups));
    state.counters["ns_per_lookup"] =
        benchmark::Counter(lookups, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocations_per_lookup"] = static_cast<double>(allocations) / lookups;
}

void ClassMap_UserTypeTest(benchmark::State& state) {
    run_lookups(state, classes(), [](Class klass) { return bridge_class_is_user_type(klass); });
}
BENCHMARK(ClassMap_UserTypeTest);

// The same question asked of an instance, as the bridge asks it on every trampoline call.
void ClassMap_UserTypeTestOfInstance(benchmark::State& state) {
    std::vector<id> instances;  // never initialised or freed: only their class is read
    for (Class klass : classes()) instances.push_back(class_createInstance(klass, 0));
    run_lookups(state, instances, [](id object) { return bridge_is_user_type(object); });
}
BENCHMARK(ClassMap_UserTypeTestOfInstance);

// Baseline: the ideal binary search over the same sorted pointers.
void ClassMap_PlainBinarySearch(benchmark::State& state) {
    std::vector<intptr_t> sorted;
    for (const ClassMapEntry& entry : class_map) sorted.push_back(reinterpret_cast<intptr_t>(entry.klass));
    std::sort(sorted.begin(), sorted.end());
    run_lookups(state, classes(), [&sorted](Class klass) {
        return std::binary_search(sorted.begin(), sorted.end(), reinterpret_cast<intptr_t>(klass));
    });
}
BENCHMARK(ClassMap_PlainBinarySearch);

void ProtocolWrapperMap_Lookup(benchmark::State& state) {
    run_lookups(state, protocol_types(), [](uint32_t type) { return bridge_find_protocol_wrapper_type(type); });
}
BENCHMARK(ProtocolWrapperMap_Lookup);

void ProtocolWrapperMap_PlainBinarySearch(benchmark::State& state) {
    std::vector<uint32_t> sorted;
    for (const ProtocolWrapperEntry& entry : protocol_wrapper_map) sorted.push_back(entry.protocol_type.packed);
    run_lookups(state, protocol_types(), [&sorted](uint32_t type) {
        return std::binary_search(sorted.begin(), sorted.end(), type);
    });
}
BENCHMARK(ProtocolWrapperMap_PlainBinarySearch);

// Shows that the counter sees allocations: one std::string too long for its inline buffer.
void AllocationCounterControl(benchmark::State& state) {
    static const std::vector<int> one_key = {0};
    run_lookups(state, one_key, [](int) { return std::string(100, 'x').size(); });
}
BENCHMARK(AllocationCounterControl);

}  // namespace

int main(int argc, char** argv) {
    launcher_setup();
    return bench::run_and_report(
        argc, argv,
        {
            {"class map: user-type test (class) vs plain binary search", "ClassMap_UserTypeTest",
             "ClassMap_PlainBinarySearch"},
            {"class map: user-type test (instance) vs plain binary search", "ClassMap_UserTypeTestOfInstance",
             "ClassMap_PlainBinarySearch"},
            {"protocol-wrapper map: lookup vs plain binary search", "ProtocolWrapperMap_Lookup",
             "ProtocolWrapperMap_PlainBinarySearch"},
        },
        {
            {"class map: ns per lookup", "ClassMap_UserTypeTest", "ns_per_lookup", -1, -1, 1e9},
            {"class map: allocations per lookup", "ClassMap_UserTypeTest", "allocations_per_lookup", -1, 0},
            {"class map (instance): allocations per lookup", "ClassMap_UserTypeTestOfInstance",
             "allocations_per_lookup", -1, 0},
            {"protocol-wrapper map: ns per lookup", "ProtocolWrapperMap_Lookup", "ns_per_lookup", -1, -1, 1e9},
            {"protocol-wrapper map: allocations per lookup", "ProtocolWrapperMap_Lookup", "allocations_per_lookup", -1,
             0},
            {"control: allocations per std::string(100)", "AllocationCounterControl", "allocations_per_lookup", 1,
             1},
        });
}
