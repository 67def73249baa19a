#import "local_only_web_policy_delegate.h"

#include "exported_method_token.h"
#include "superclass_message.h"
#include "trampolines/trampolines.h"

namespace {

constexpr MethodDefReference token_of(const char* selector) {
    return shell::exported_method_token("Kestavo_LocalOnlyWebPolicyDelegate", selector);
}

}  // namespace

// Methods are written in reverse: the runtime lists them last-defined first.
@implementation Kestavo_LocalOnlyWebPolicyDelegate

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

- (void)webView:(WebView*)web_view
    decidePolicyForNewWindowAction:(NSDictionary*)action_information
                           request:(NSURLRequest*)request
                      newFrameName:(NSString*)frame_name
                  decisionListener:(id<WebPolicyDecisionListener>)listener {
    static MonoMethod* managed_method;
    constexpr MethodDefReference token =
        token_of("webView:decidePolicyForNewWindowAction:request:newFrameName:decisionListener:");
    native_to_managed_trampoline_9(self, _cmd, &managed_method, web_view, action_information, request, frame_name,
                                   listener, token);
}

- (void)webView:(WebView*)web_view
    decidePolicyForNavigationAction:(NSDictionary*)action_information
                            request:(NSURLRequest*)request
                              frame:(WebFrame*)frame
                   decisionListener:(id<WebPolicyDecisionListener>)listener {
    static MonoMethod* managed_method;
    constexpr MethodDefReference token =
        token_of("webView:decidePolicyForNavigationAction:request:frame:decisionListener:");
    native_to_managed_trampoline_8(self, _cmd, &managed_method, web_view, action_information, request, frame,
                                   listener, token);
}

MANAGED_PEER_SLOT_METHODS

@end
