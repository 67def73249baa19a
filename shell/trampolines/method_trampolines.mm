// Trampolines without a result: no argument, or one object argument.
#include "trampolines.h"
#include "trampoline_frame.h"

namespace {

// Trampolines 32 and 34 differ only in the declared class of their argument: the managed
// parameter's type drives the conversion.
void invoke_with_one_object(id self, SEL sel, MonoMethod** managed_method, id argument, MethodDefReference token) {
    shell::TrampolineFrame frame(self, sel, managed_method);
    shell::ArgumentArray<1> arguments;
    if (frame.enter(token) && frame.convert_object(argument, 0, &arguments.slots[0])) {
        frame.invoke(arguments.data());
    }
    frame.report();
}

}  // namespace

extern "C" {

void native_to_managed_trampoline_6(id self, SEL sel, MonoMethod** managed_method, MethodDefReference token) {
    shell::TrampolineFrame frame(self, sel, managed_method);
    shell::ArgumentArray<0> no_arguments;
    if (frame.enter(token)) frame.invoke(no_arguments.data());
    frame.report();
}

void native_to_managed_trampoline_32(id self, SEL sel, MonoMethod** managed_method, WebView* web_view,
                                     MethodDefReference token) {
    invoke_with_one_object(self, sel, managed_method, web_view, token);
}

void native_to_managed_trampoline_34(id self, SEL sel, MonoMethod** managed_method,
                                     NSNotification* notification, MethodDefReference token) {
    invoke_with_one_object(self, sel, managed_method, notification, token);
}

}  // extern "C"
