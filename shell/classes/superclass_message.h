// The second half of a constructor created from managed code: the superclass's initialiser.
#pragma once

#include <objc/message.h>

#include "objc_send/objc_send.h"

// Sends `selector` to `receiver`, starting the lookup at `superclass`.
template <typename... Args>
inline id send_to_superclass(id receiver, Class superclass, SEL selector, Args... arguments) {
    struct objc_super super_record = {receiver, superclass};
    return objc_send_super<id>(&super_record, selector, arguments...);
}
