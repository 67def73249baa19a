#import "main_window_controller.h"

#include "exported_method_token.h"
#include "superclass_message.h"
#include "trampolines/trampolines.h"

namespace {

constexpr MethodDefReference token_of(const char* selector) {
    return shell::exported_method_token("MainWindowController", selector);
}

}  // namespace

// Methods are written in reverse: the runtime lists them last-defined first.
@implementation MainWindowController

- (id)init {
    static MonoMethod* managed_method;
    constexpr MethodDefReference token = token_of("init");
    bool call_super = false;
    id result = native_to_managed_trampoline_1(self, _cmd, &managed_method, &call_super, token);
    if (call_super && result != nil) {
        result = send_to_superclass(result, [NSWindowController class], @selector(init));
    }
    return result;
}

- (id)initWithCoder:(NSCoder*)coder {
    static MonoMethod* managed_method;
    constexpr MethodDefReference token = token_of("initWithCoder:");
    bool call_super = false;
    id result = native_to_managed_trampoline_33(self, _cmd, &managed_method, coder, &call_super, token);
    if (call_super && result != nil) {
        result = send_to_superclass(result, [NSWindowController class], @selector(initWithCoder:), coder);
    }
    return result;
}

- (signed char)conformsToProtocol:(void*)protocol {
    static MonoMethod* managed_method;
    constexpr MethodDefReference token = token_of("conformsToProtocol:");
    return native_to_managed_trampoline_5(self, _cmd, &managed_method, protocol, token);
}

- (void)windowDidLoad {
    static MonoMethod* managed_method;
    constexpr MethodDefReference token = token_of("windowDidLoad");
    native_to_managed_trampoline_6(self, _cmd, &managed_method, token);
}

- (void)awakeFromNib {
    static MonoMethod* managed_method;
    constexpr MethodDefReference token = token_of("awakeFromNib");
    native_to_managed_trampoline_6(self, _cmd, &managed_method, token);
}

MANAGED_PEER_SLOT_METHODS

@end
