#import "local_only_web_policy_delegate.h"

#include "superclass_message.h"
#include "trampolines/trampolines.h"

// Methods are written in reverse: the runtime lists them last-defined first.
@implementation Kestavo_LocalOnlyWebPolicyDelegate

- (id)init {
    static MonoMethod* managed_method;
    bool call_super = false;
    id result = native_to_managed_trampoline_1(self, _cmd, &managed_method, &call_super, 0x110e);
    if (call_super && result != nil) {
        result = send_to_superclass(result, [NSObject class], @selector(init));
    }
    return result;
}

- (signed char)conformsToProtocol:(void*)protocol {
    static MonoMethod* managed_method;
    return native_to_managed_trampoline_5(self, _cmd, &managed_method, protocol, 0xf6c0a);
}

- (void)webView:(WebView*)web_view
    decidePolicyForNewWindowAction:(NSDictionary*)action_information
                           request:(NSURLRequest*)request
                      newFrameName:(NSString*)frame_name
                  decisionListener:(id<WebPolicyDecisionListener>)listener {
    static MonoMethod* managed_method;
    native_to_managed_trampoline_9(self, _cmd, &managed_method, web_view, action_information, request, frame_name,
                                   listener, 0x150e);
}

- (void)webView:(WebView*)web_view
    decidePolicyForNavigationAction:(NSDictionary*)action_information
                            request:(NSURLRequest*)request
                              frame:(WebFrame*)frame
                   decisionListener:(id<WebPolicyDecisionListener>)listener {
    static MonoMethod* managed_method;
    native_to_managed_trampoline_8(self, _cmd, &managed_method, web_view, action_information, request, frame,
                                   listener, 0x140e);
}

MANAGED_PEER_SLOT_METHODS

@end
