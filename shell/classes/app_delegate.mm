#import "app_delegate.h"

#include "superclass_message.h"
#include "trampolines/trampolines.h"

// Methods are written in reverse: the runtime lists them last-defined first.
@implementation AppDelegate

- (id)init {
    static MonoMethod* managed_method;
    bool call_super = false;
    id result = native_to_managed_trampoline_1(self, _cmd, &managed_method, &call_super, 0xe0e);
    if (call_super && result != nil) {
        result = send_to_superclass(result, [NSObject class], @selector(init));
    }
    return result;
}

- (signed char)conformsToProtocol:(void*)protocol {
    static MonoMethod* managed_method;
    return native_to_managed_trampoline_5(self, _cmd, &managed_method, protocol, 0xf6c0a);
}

- (void)applicationWillTerminate:(NSNotification*)notification {
    static MonoMethod* managed_method;
    native_to_managed_trampoline_34(self, _cmd, &managed_method, notification, 0x100e);
}

- (void)applicationDidFinishLaunching:(NSNotification*)notification {
    static MonoMethod* managed_method;
    native_to_managed_trampoline_34(self, _cmd, &managed_method, notification, 0xf0e);
}

MANAGED_PEER_SLOT_METHODS

@end
