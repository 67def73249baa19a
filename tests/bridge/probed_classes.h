// A slot class whose inherited retain, release and retainCount, and whose handle getter, let a
// test run code at that point: to look at the reference-count lock from another thread, or to
// note when the inherited method ran.
#pragma once

#import <Foundation/NSObject.h>

#include <stdint.h>

#include <functional>

namespace bridge_tests {

struct Probes {
    std::function<void(id)> inherited_retain;
    std::function<void(id)> inherited_release;
    std::function<void(id)> retain_count;  // before NSObject's answer
    std::function<void(id)> get_handle;
};

// The probes run on whichever thread sends the message; set them before, clear them after.
Probes& probes();

}  // namespace bridge_tests

@interface ProbedBase : NSObject
@end

// Retain and release through the bridge's trampolines; the handle word in a plain field.
@interface ProbedUser : ProbedBase {
@public
    int32_t handle_word;
}
- (int)getGCHandle;
- (void)setGCHandle:(int)word;
@end
