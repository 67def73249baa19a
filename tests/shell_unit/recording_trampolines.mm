#include "recording_trampolines.h"

#include "recording_bridge.h"
#include "trampolines/trampolines.h"

using double_bridge::recorder;
using double_bridge::word;

namespace double_trampolines {

Script& script() {
    static Script instance;
    return instance;
}

void reset() { script() = Script{}; }

}  // namespace double_trampolines

namespace {

template <typename... Words>
void record_trampoline(int number, id self, SEL sel, MonoMethod** cache, Words... words) {
    recorder().record({"trampoline_" + std::to_string(number),
                       {word(self), word(cache), static_cast<uintptr_t>(words)...},
                       sel_getName(sel),
                       {}});
}

template <typename T>
uintptr_t as_word(T* pointer) {
    return word(pointer);
}

id constructed(id self, bool* call_super) {
    if (double_trampolines::script().raise_call_super) *call_super = true;
    if (double_trampolines::script().constructor_returns_nil) return nil;
    return double_trampolines::script().constructor_answer ? double_trampolines::script().constructor_answer : self;
}

}  // namespace

extern "C" {

id native_to_managed_trampoline_1(id self, SEL sel, MonoMethod** cache, bool* call_super, MethodDefReference token) {
    record_trampoline(1, self, sel, cache, *call_super, token.packed);
    return constructed(self, call_super);
}

id native_to_managed_trampoline_33(id self, SEL sel, MonoMethod** cache, NSCoder* coder, bool* call_super,
                                   MethodDefReference token) {
    record_trampoline(33, self, sel, cache, as_word(coder), *call_super, token.packed);
    return constructed(self, call_super);
}

signed char native_to_managed_trampoline_5(id self, SEL sel, MonoMethod** cache, void* protocol,
                                           MethodDefReference token) {
    record_trampoline(5, self, sel, cache, as_word(protocol), token.packed);
    return double_trampolines::script().bool_result;
}

void native_to_managed_trampoline_6(id self, SEL sel, MonoMethod** cache, MethodDefReference token) {
    record_trampoline(6, self, sel, cache, token.packed);
}

void native_to_managed_trampoline_8(id self, SEL sel, MonoMethod** cache, WebView* web_view,
                                    NSDictionary* action_information, NSURLRequest* request, WebFrame* frame,
                                    NSObject* listener, MethodDefReference token) {
    record_trampoline(8, self, sel, cache, as_word(web_view), as_word(action_information), as_word(request),
                      as_word(frame), as_word(listener), token.packed);
}

void native_to_managed_trampoline_9(id self, SEL sel, MonoMethod** cache, WebView* web_view,
                                    NSDictionary* action_information, NSURLRequest* request,
                                    NSString* new_frame_name, NSObject* listener, MethodDefReference token) {
    record_trampoline(9, self, sel, cache, as_word(web_view), as_word(action_information), as_word(request),
                      as_word(new_frame_name), as_word(listener), token.packed);
}

id native_to_managed_trampoline_31(id self, SEL sel, MonoMethod** cache, MethodDefReference token) {
    record_trampoline(31, self, sel, cache, token.packed);
    return double_trampolines::script().object_result;
}

void native_to_managed_trampoline_32(id self, SEL sel, MonoMethod** cache, WebView* web_view,
                                     MethodDefReference token) {
    record_trampoline(32, self, sel, cache, as_word(web_view), token.packed);
}

void native_to_managed_trampoline_34(id self, SEL sel, MonoMethod** cache, NSNotification* notification,
                                     MethodDefReference token) {
    record_trampoline(34, self, sel, cache, as_word(notification), token.packed);
}

}  // extern "C"
