#import "main_window_controller.h"

#include "superclass_message.h"
#include "trampolines/trampolines.h"

// Methods are written in reverse: the runtime lists them last-defined first.
@implementation MainWindowController

- (id)init {
    static MonoMethod* managed_method;
    bool call_super = false;
    id result = native_to_managed_trampoline_1(self, _cmd, &managed_method, &call_super, 0xa0e);
    if (call_super && result != nil) {
        result = send_to_superclass(result, [NSWindowController class], @selector(init));
    }
    return result;
}

- (id)initWithCoder:(NSCoder*)coder {
    static MonoMethod* managed_method;
    bool call_super = false;
    id result = native_to_managed_trampoline_33(self, _cmd, &managed_method, coder, &call_super, 0x90e);
    if (call_super && result != nil) {
        result = send_to_superclass(result, [NSWindowController class], @selector(initWithCoder:), coder);
    }
    return result;
}

- (signed char)conformsToProtocol:(void*)protocol {
    static MonoMethod* managed_method;
    return native_to_managed_trampoline_5(self, _cmd, &managed_method, protocol, 0xf6c0a);
}

- (void)windowDidLoad {
    static MonoMethod* managed_method;
    native_to_managed_trampoline_6(self, _cmd, &managed_method, 0xc0e);
}

- (void)awakeFromNib {
    static MonoMethod* managed_method;
    native_to_managed_trampoline_6(self, _cmd, &managed_method, 0xb0e);
}

MANAGED_PEER_SLOT_METHODS

@end
