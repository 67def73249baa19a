// The native-to-managed trampolines that the application classes call, one per signature.
// Internal to the executable: hidden, and called directly by the exported methods.
#pragma once

#import <Foundation/Foundation.h>

#include <stdint.h>

#include "bridge/bridge.h"

@class WebView;
@class WebFrame;

#define SHELL_INTERNAL __attribute__((visibility("hidden")))

extern "C" {

// Constructors: `call_super` is raised when a managed object already exists for self.
SHELL_INTERNAL id native_to_managed_trampoline_1(id self, SEL sel, MonoMethod** managed_method,
                                                 bool* call_super, MethodDefReference token);
SHELL_INTERNAL id native_to_managed_trampoline_33(id self, SEL sel, MonoMethod** managed_method,
                                                  NSCoder* coder, bool* call_super, MethodDefReference token);

// conformsToProtocol: the protocol travels as a raw pointer; the managed boolean's byte comes back.
SHELL_INTERNAL signed char native_to_managed_trampoline_5(id self, SEL sel, MonoMethod** managed_method,
                                                          void* protocol, MethodDefReference token);

// No argument, no result.
SHELL_INTERNAL void native_to_managed_trampoline_6(id self, SEL sel, MonoMethod** managed_method,
                                                   MethodDefReference token);

// The two policy decisions; 9 turns its fourth argument, the new frame's name, into a string.
SHELL_INTERNAL void native_to_managed_trampoline_8(id self, SEL sel, MonoMethod** managed_method,
                                                   WebView* web_view, NSDictionary* action_information,
                                                   NSURLRequest* request, WebFrame* frame,
                                                   NSObject* listener, MethodDefReference token);
SHELL_INTERNAL void native_to_managed_trampoline_9(id self, SEL sel, MonoMethod** managed_method,
                                                   WebView* web_view, NSDictionary* action_information,
                                                   NSURLRequest* request, NSString* new_frame_name,
                                                   NSObject* listener, MethodDefReference token);

// A managed framework object comes back as its native object, retained and autoreleased.
SHELL_INTERNAL id native_to_managed_trampoline_31(id self, SEL sel, MonoMethod** managed_method,
                                                  MethodDefReference token);

// One object argument, no result.
SHELL_INTERNAL void native_to_managed_trampoline_32(id self, SEL sel, MonoMethod** managed_method,
                                                    WebView* web_view, MethodDefReference token);
SHELL_INTERNAL void native_to_managed_trampoline_34(id self, SEL sel, MonoMethod** managed_method,
                                                    NSNotification* notification, MethodDefReference token);

// Keeps its argument referenced from the caller's frame up to the call; does nothing else.
SHELL_INTERNAL void dummy_use(void* value);

}  // extern "C"
