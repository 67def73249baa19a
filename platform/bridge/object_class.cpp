// A callable object_getClass for managed code: the GNU runtime's is inline only.
#include <objc/runtime.h>

#include "bridge/bridge.h"

extern "C" Class bridge_object_get_class(id object) {
    return object_getClass(object);
}
