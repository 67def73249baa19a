#import "probed_classes.h"

#include "bridge/bridge.h"

namespace bridge_tests {

Probes& probes() {
    static Probes instance;
    return instance;
}

}  // namespace bridge_tests

namespace {

void run_probe(const std::function<void(id)>& probe, id receiver) {
    if (probe) probe(receiver);
}

}  // namespace

@implementation ProbedBase
- (id)retain {
    run_probe(bridge_tests::probes().inherited_retain, self);
    return [super retain];
}

- (void)release {
    run_probe(bridge_tests::probes().inherited_release, self);
    [super release];
}

- (NSUInteger)retainCount {
    run_probe(bridge_tests::probes().retain_count, self);
    return [super retainCount];
}
@end

@implementation ProbedUser
- (id)retain {
    return bridge_retain_trampoline(self, _cmd);
}

- (void)release {
    bridge_release_trampoline(self, _cmd);
}

- (int)getGCHandle {
    run_probe(bridge_tests::probes().get_handle, self);
    return handle_word;
}

- (void)setGCHandle:(int)word {
    handle_word = word;
}
@end
