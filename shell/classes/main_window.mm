#import "main_window.h"

#include "superclass_message.h"
#include "trampolines/trampolines.h"

// Methods are written in reverse: the runtime lists them last-defined first.
@implementation MainWindow

@dynamic MainWebView;

- (id)initWithCoder:(NSCoder*)coder {
    static MonoMethod* managed_method;
    bool call_super = false;
    id result = native_to_managed_trampoline_33(self, _cmd, &managed_method, coder, &call_super, 0x30e);
    if (call_super && result != nil) {
        result = send_to_superclass(result, [NSWindow class], @selector(initWithCoder:), coder);
    }
    return result;
}

- (signed char)conformsToProtocol:(void*)protocol {
    static MonoMethod* managed_method;
    return native_to_managed_trampoline_5(self, _cmd, &managed_method, protocol, 0xf6c0a);
}

- (void)awakeFromNib {
    static MonoMethod* managed_method;
    native_to_managed_trampoline_6(self, _cmd, &managed_method, 0x40e);
}

- (void)setMainWebView:(WebView*)web_view {
    static MonoMethod* managed_method;
    native_to_managed_trampoline_32(self, _cmd, &managed_method, web_view, 0x60e);
}

- (WebView*)MainWebView {
    static MonoMethod* managed_method;
    return native_to_managed_trampoline_31(self, _cmd, &managed_method, 0x50e);
}

MANAGED_PEER_SLOT_METHODS

@end
