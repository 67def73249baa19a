#import "app_delegate.h"

#include "exported_method_token.h"
#include "superclass_message.h"
#include "trampolines/trampolines.h"

namespace {

constexpr MethodDefReference token_of(const char* selector) {
    return shell::exported_method_token("AppDelegate", selector);
}

}  // namespace

// Methods are written in reverse: the runtime lists them last-defined first.
@implementation AppDelegate

- (id)init {
    static MonoMethod* managed_method;
    constexpr MethodDefReference token = token_of("init");
    bool call_super = false;
    id result = native_to_managed_trampoline_1(self, _cmd, &managed_method, &call_super, token);
    if (call_super && result != nil) {
        result = send_to_superclass(result, [NSObject class], @selector(init));
    }
    return result;
}

- (signed char)conformsToProtocol:(void*)protocol {
    static MonoMethod* managed_method;
    constexpr MethodDefReference token = token_of("conformsToProtocol:");
    return native_to_managed_trampoline_5(self, _cmd, &managed_method, protocol, token);
}

- (void)applicationWillTerminate:(NSNotification*)notification {
    static MonoMethod* managed_method;
    constexpr MethodDefReference token = token_of("applicationWillTerminate:");
    native_to_managed_trampoline_34(self, _cmd, &managed_method, notification, token);
}

- (void)applicationDidFinishLaunching:(NSNotification*)notification {
    static MonoMethod* managed_method;
    constexpr MethodDefReference token = token_of("applicationDidFinishLaunching:");
    native_to_managed_trampoline_34(self, _cmd, &managed_method, notification, token);
}

MANAGED_PEER_SLOT_METHODS

@end
