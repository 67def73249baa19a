// Helpers for the class tests: raw instances, the slot, and the exported-method table.
#pragma once

#import <Foundation/Foundation.h>

#include <objc/runtime.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "bridge/managed_peer_slot.h"
#include "objc_send/objc_send.h"
#include "recording_trampolines.h"
#include "test_support.h"

struct ExportedMethod {
    const char* objc_class;
    const char* selector;
    const char* type_encoding;
    int trampoline;
    uint32_t token;
};

inline const std::vector<ExportedMethod>& exported_methods() {
    static const std::vector<ExportedMethod> table = {
#define EXPORTED_METHOD(objc_class, selector, type_encoding, trampoline_number, token_reference) \
    {objc_class, selector, type_encoding, trampoline_number, token_reference},
#include "classes/exported_methods.def"
    };
    return table;
}

inline const char* const application_class_names[] = {"MainWindow", "MainWindowController", "AppDelegate",
                                                      "Kestavo_LocalOnlyWebPolicyDelegate"};

inline Class class_named(const char* name) { return objc_getClass(name); }

// An instance straight from the runtime: zero-filled, no initialiser run, no display needed.
inline id raw_instance(const char* class_name) { return class_createInstance(class_named(class_name), 0); }

inline ManagedPeerSlot& slot_of(id instance) {
    Ivar ivar = class_getInstanceVariable(object_getClass(instance), "__monoObjectGCHandle");
    return *reinterpret_cast<ManagedPeerSlot*>(reinterpret_cast<char*>(instance) + ivar_getOffset(ivar));
}

// Frees a raw instance; the GNU runtime runs no destructor here, and no dealloc runs.
inline void discard_raw_instance(id instance) { object_dispose(instance); }

// Calls a method's implementation directly, with any selector, as R(id, SEL, Args...).
template <typename R, typename... Args>
R call_implementation(IMP imp, id receiver, SEL sel, Args... arguments) {
    auto untyped = reinterpret_cast<void (*)(void)>(imp);
    return reinterpret_cast<R (*)(id, SEL, Args...)>(untyped)(receiver, sel, arguments...);
}

class ClassTest : public RecordingTest {
protected:
    void SetUp() override {
        RecordingTest::SetUp();
        double_trampolines::reset();
        // As at start-up: each class receives `class` before anything looks at its methods.
        for (const char* name : application_class_names) {
            objc_send<Class>(reinterpret_cast<id>(class_named(name)), selector("class"));
        }
    }
};
