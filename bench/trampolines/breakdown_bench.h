// The bridge operations of one trampoline call, measured one at a time (breakdown_bench.mm).
#pragma once

#include <objc/objc.h>

namespace bench {

// The objects the steps work on; each must already have its managed peer, and the peers must
// be kept alive by the caller.
void prepare_breakdown_scene(id user_instance, id framework_object, id protocol_object);

}  // namespace bench
