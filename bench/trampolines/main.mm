// The shell's hot paths, measured against their baselines in one run: see bench/README.md.
#import <Foundation/Foundation.h>

#include <string>
#include <vector>

#include "bench_host.h"
#include "message_bench.h"
#include "ratio_report.h"
#include "reference_count_bench.h"

namespace {

std::vector<bench::Figure> figures() {
    using bench::Measure;
    std::vector<bench::Figure> all = {
        {"awakeFromNib through trampoline 6 vs bare invoke", "Trampoline6_AwakeFromNib", "BareInvoke_AwakeFromNib",
         Measure::time_per_iteration, 1.15},
        {"navigation decision through trampoline 8, argument peers exist, vs bare invoke",
         "Trampoline8_Navigation_PeersExist", "BareInvoke_Navigation", Measure::time_per_iteration, 2.0},
        {"navigation decision through trampoline 8, argument peers made on the call, vs bare invoke",
         "Trampoline8_Navigation_NewPeers", "BareInvoke_Navigation"},
        {"conformsToProtocol: through trampoline 5 vs bare invoke", "Trampoline5_ConformsToProtocol",
         "BareInvoke_ConformsToProtocol"},
        {"MainWebView through trampoline 31 vs bare invoke", "Trampoline31_MainWebView", "BareInvoke_MainWebView"},
        {"retain+release pair, application instance vs NSObject, 1 thread",
         "RetainRelease_ApplicationInstance/real_time/threads:1", "RetainRelease_NSObject/real_time/threads:1",
         Measure::time_per_iteration, 3.0},
    };
    for (int threads = 1; threads <= bench::kMaxReferenceCountThreads; threads *= 2) {
        const std::string suffix = "/real_time/threads:" + std::to_string(threads);
        all.push_back({"retain+release throughput, application instance vs NSObject, " + std::to_string(threads) +
                           " threads",
                       "RetainRelease_ApplicationInstance" + suffix, "RetainRelease_NSObject" + suffix,
                       Measure::throughput});
        if (threads > 1) {
            all.push_back({"retain+release throughput, application instance, " + std::to_string(threads) +
                               " threads vs 1 thread",
                           "RetainRelease_ApplicationInstance" + suffix,
                           "RetainRelease_ApplicationInstance/real_time/threads:1", Measure::throughput});
        }
    }
    return all;
}

std::vector<bench::CounterFigure> counters() {
    std::vector<bench::CounterFigure> all;
    for (const char* name : {"Trampoline6_AwakeFromNib", "Trampoline8_Navigation_PeersExist",
                             "Trampoline5_ConformsToProtocol", "Trampoline31_MainWebView"}) {
        all.push_back({"managed peer lookups per call", name, "peer_lookups_per_call", -1, 0});
    }
    all.push_back({"managed peer lookups per call (5 new peers)", "Trampoline8_Navigation_NewPeers",
                   "peer_lookups_per_call", 5, 5});
    for (const char* name : {"Trampoline6_AwakeFromNib", "BareInvoke_AwakeFromNib", "Trampoline8_Navigation_PeersExist",
                             "BareInvoke_Navigation", "Trampoline5_ConformsToProtocol",
                             "BareInvoke_ConformsToProtocol", "Trampoline31_MainWebView", "BareInvoke_MainWebView"}) {
        all.push_back({"malloc calls per call", name, "mallocs_per_call"});
    }
    return all;
}

}  // namespace

int main(int argc, char** argv) {
    NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
    bench::start_bench_host();
    bench::prepare_message_scene();
    bench::prepare_reference_count_scene();
    const int status = bench::run_and_report(argc, argv, figures(), counters());
    [pool release];
    return status;
}
