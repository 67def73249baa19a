// The web view's two policy questions: five arguments converted index by index, no result.
#include "trampolines.h"
#include "trampoline_frame.h"

#include <mono/metadata/appdomain.h>

#include "objc_send/objc_send.h"

namespace {

using PolicyArguments = shell::ArgumentArray<5>;

// The new frame's name becomes a managed string; it never stops the trampoline.
void convert_name(NSString* name, void** slot) {
    if (name == nil) {
        *slot = nullptr;
        return;
    }
    MonoDomain* domain = mono_domain_get();
    const char* text = objc_send<const char*>(name, @selector(UTF8String));
    // mono_string_new measures the text, so a name without text becomes null.
    *slot = text != nullptr ? mono_string_new(domain, text) : nullptr;
}

}  // namespace

extern "C" {

void native_to_managed_trampoline_8(id self, SEL sel, MonoMethod** managed_method, WebView* web_view,
                                    NSDictionary* action_information, NSURLRequest* request, WebFrame* frame_object,
                                    NSObject* listener, MethodDefReference token) {
    shell::TrampolineFrame frame(self, sel, managed_method);
    PolicyArguments arguments;
    if (frame.enter(token) && frame.convert_object(web_view, 0, &arguments.slots[0]) &&
        frame.convert_object(action_information, 1, &arguments.slots[1]) &&
        frame.convert_object(request, 2, &arguments.slots[2]) &&
        frame.convert_object(frame_object, 3, &arguments.slots[3]) &&
        frame.convert_object(listener, 4, &arguments.slots[4])) {
        frame.invoke(arguments.data());
    }
    frame.report();
}

void native_to_managed_trampoline_9(id self, SEL sel, MonoMethod** managed_method, WebView* web_view,
                                    NSDictionary* action_information, NSURLRequest* request,
                                    NSString* new_frame_name, NSObject* listener, MethodDefReference token) {
    shell::TrampolineFrame frame(self, sel, managed_method);
    PolicyArguments arguments;
    if (frame.enter(token) && frame.convert_object(web_view, 0, &arguments.slots[0]) &&
        frame.convert_object(action_information, 1, &arguments.slots[1]) &&
        frame.convert_object(request, 2, &arguments.slots[2])) {
        convert_name(new_frame_name, &arguments.slots[3]);
        if (frame.convert_object(listener, 4, &arguments.slots[4])) frame.invoke(arguments.data());
    }
    frame.report();
}

}  // extern "C"
