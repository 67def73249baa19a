// The message-send entry points that the GNU runtime lacks; see objc_send.S.
#pragma once

#include <objc/message.h>
#include <objc/objc.h>

#ifdef __cplusplus
extern "C" {
#endif

id objc_msgSend(id self, SEL op, ...);
void objc_msgSend_stret(void* result, id self, SEL op, ...);
id objc_msgSendSuper(struct objc_super* super, SEL op, ...);
void objc_msgSendSuper_stret(void* result, struct objc_super* super, SEL op, ...);

#ifdef __cplusplus
}

// Sends `op` with the exact C signature R(id, SEL, Args...).
template <typename R = id, typename... Args>
inline R objc_send(id receiver, SEL op, Args... args) {
    // Through void(*)(void), the one cast from a variadic function type that g++ does not warn about.
    return reinterpret_cast<R (*)(id, SEL, Args...)>(reinterpret_cast<void (*)(void)>(objc_msgSend))(receiver, op,
                                                                                                    args...);
}

template <typename R = id, typename... Args>
inline R objc_send_super(struct objc_super* super, SEL op, Args... args) {
    return reinterpret_cast<R (*)(struct objc_super*, SEL, Args...)>(
        reinterpret_cast<void (*)(void)>(objc_msgSendSuper))(super, op, args...);
}
#endif
