#include <stdint.h>
#include <string.h>

#include <set>
#include <string>
#include <vector>

#import <Foundation/Foundation.h>
#include <gtest/gtest.h>
#include <objc/runtime.h>

#include "bridge/bridge.h"
#include "bridge/managed_peer_slot.h"
#include "objc_send/objc_send.h"
#include "registration/registration_map.h"

namespace {

struct StoredRow {
    int row;
    const char* name;
    uint32_t flags;
};

const StoredRow stored_rows[] = {
#define REGISTRATION_CLASS(row, objc_name, type, flags) {row, objc_name, flags},
#define REGISTRATION_APPLICATION_CLASS(row, objc_name, type, flags) {row, objc_name, flags},
#include "registration/registration_table.def"
};

const char* const slot_ivar = "__monoObjectGCHandle";

// The class that declares the slot ivar: the class itself or a superclass; nil when none does.
Class slot_owner(Class klass) {
    for (Class c = klass; c != Nil; c = class_getSuperclass(c)) {
        unsigned int count = 0;
        Ivar* ivars = class_copyIvarList(c, &count);
        bool found = false;
        for (unsigned int i = 0; i < count && !found; ++i) {
            found = strcmp(ivar_getName(ivars[i]), slot_ivar) == 0 &&
                    strstr(ivar_getTypeEncoding(ivars[i]), "ManagedPeerSlot") != nullptr;
        }
        free(ivars);
        if (found) return c;
    }
    return Nil;
}

class BindingClassesTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        static bool created = false;
        if (!created) create_classes();
        created = true;
    }
};

// Bit 1 of a row's flags promises a peer slot; every class the executable defines has a row.
TEST_F(BindingClassesTest, UserTypeFlagMatchesThePeerSlotOnEveryDefinedRow) {
    int defined = 0;
    for (const ClassMapEntry& entry : class_map) {
        if (entry.klass == Nil) continue;
        ++defined;
        const bool user_type = (entry.flags & CLASS_MAP_FLAG_USER_TYPE) != 0;
        EXPECT_EQ(user_type, slot_owner(entry.klass) != Nil)
            << class_getName(entry.klass) << " has flags " << entry.flags;
    }
    EXPECT_GT(defined, 0);
}

// Rows with flags are the binding's and the application's own classes: none may stay nil.
TEST_F(BindingClassesTest, EveryRowWithFlagsAndEveryProtocolNamedClassIsDefined) {
    const std::set<std::string> protocol_named = {"WebPolicyDelegate", "NSApplicationDelegate",
                                                  "NSURLSessionDataDelegate"};
    int checked = 0;
    for (const StoredRow& row : stored_rows) {
        if (row.flags == 0 && protocol_named.count(row.name) == 0) continue;
        ++checked;
        Class klass = objc_getClass(row.name);
        ASSERT_NE(klass, Nil) << "row " << row.row << " " << row.name;
        bool in_map = false;
        for (const ClassMapEntry& entry : class_map) in_map |= entry.klass == klass;
        EXPECT_TRUE(in_map) << row.name << " is not in the filled class map";
    }
    EXPECT_EQ(checked, 16 + 5 + 3);
}

struct Lineage {
    const char* name;
    const char* superclass;
    const char* slot_owner;  // nullptr: no slot
};

TEST_F(BindingClassesTest, BindingClassesHaveTheirSuperclassesAndSlotOwners) {
    const Lineage lineages[] = {
        {"WebPolicyDelegate", "NSObject", nullptr},
        {"NSApplicationDelegate", "NSObject", nullptr},
        {"NSURLSessionDataDelegate", "NSObject", nullptr},
        {"Foundation_ActionDispatcher", "NSObject", "Foundation_ActionDispatcher"},
        {"Foundation_Dispatcher", "NSObject", "Foundation_Dispatcher"},
        {"Foundation_SynchronizationContextDispatcher", "Foundation_Dispatcher", "Foundation_Dispatcher"},
        {"Foundation_AsyncDispatcher", "Foundation_Dispatcher", "Foundation_Dispatcher"},
        {"Foundation_AsyncSynchronizationContextDispatcher", "Foundation_AsyncDispatcher", "Foundation_Dispatcher"},
        {"WebKit_LocalPolicyDelegate", "NSObject", "WebKit_LocalPolicyDelegate"},
        {"AppKit_GestureCallbackToken", "NSObject", "AppKit_GestureCallbackToken"},
        {"AppKit_ParameterlessGestureCallbackToken", "AppKit_GestureCallbackToken", "AppKit_GestureCallbackToken"},
        {"AppKit_ParameterizedGestureCallbackToken", "AppKit_GestureCallbackToken", "AppKit_GestureCallbackToken"},
        {"AppKit_NSClickGestureRecognizer_Callback", "AppKit_GestureCallbackToken", "AppKit_GestureCallbackToken"},
        {"AppKit_NSMagnificationGestureRecognizer_Callback", "AppKit_GestureCallbackToken", "AppKit_GestureCallbackToken"},
        {"AppKit_NSPanGestureRecognizer_Callback", "AppKit_GestureCallbackToken", "AppKit_GestureCallbackToken"},
        {"AppKit_NSPressGestureRecognizer_Callback", "AppKit_GestureCallbackToken", "AppKit_GestureCallbackToken"},
        {"AppKit_NSRotationGestureRecognizer_Callback", "AppKit_GestureCallbackToken", "AppKit_GestureCallbackToken"},
        {"Foundation_UrlSessionHandlerInputStream", "NSInputStream", "Foundation_UrlSessionHandlerInputStream"},
        {"Foundation_Disposer", "NSObject", "Foundation_Disposer"},
        {"Foundation_UrlSessionHandlerDelegate", "NSObject", "Foundation_UrlSessionHandlerDelegate"},
    };
    for (const Lineage& l : lineages) {
        Class klass = objc_getClass(l.name);
        ASSERT_NE(klass, Nil) << l.name;
        EXPECT_STREQ(class_getName(class_getSuperclass(klass)), l.superclass) << l.name;
        Class owner = slot_owner(klass);
        EXPECT_STREQ(owner == Nil ? nullptr : class_getName(owner), l.slot_owner) << l.name;
    }
}

TEST_F(BindingClassesTest, AdoptedProtocolsAreDeclared) {
    const std::pair<const char*, const char*> adoptions[] = {
        {"WebPolicyDelegate", "WebPolicyDelegate"},
        {"WebKit_LocalPolicyDelegate", "WebPolicyDelegate"},
        {"NSApplicationDelegate", "NSApplicationDelegate"},
    };
    for (const auto& [class_name, protocol_name] : adoptions) {
        Protocol* protocol = objc_getProtocol(protocol_name);
        ASSERT_NE(protocol, nullptr) << protocol_name;
        EXPECT_TRUE(class_conformsToProtocol(objc_getClass(class_name), protocol)) << class_name;
    }
}

// Each class that declares the slot answers the four slot selectors itself, with the encodings
// the bridge sends them by, and has the destructor that releases the slot.
TEST_F(BindingClassesTest, SlotOwnersImplementTheSlotMethodsThemselves) {
    const std::pair<const char*, const char*> methods[] = {
        {"release", "v16@0:8"},
        {"retain", "@16@0:8"},
        {"getGCHandle", "i16@0:8"},
        {"setGCHandle:", "v20@0:8i16"},
        {".cxx_destruct", "v16@0:8"},
    };
    std::set<Class> owners;
    for (const ClassMapEntry& entry : class_map)
        if (entry.klass != Nil && (entry.flags & CLASS_MAP_FLAG_USER_TYPE)) owners.insert(slot_owner(entry.klass));
    owners.erase(Nil);
    EXPECT_GE(owners.size(), 7u + 4u);  // the binding's seven slot owners and the four application classes
    for (Class owner : owners) {
        unsigned int count = 0;
        Method* list = class_copyMethodList(owner, &count);
        for (const auto& [selector, encoding] : methods) {
            const char* found = nullptr;
            for (unsigned int i = 0; i < count; ++i)
                if (strcmp(sel_getName(method_getName(list[i])), selector) == 0) found = method_getTypeEncoding(list[i]);
            EXPECT_STREQ(found, encoding) << class_getName(owner) << " " << selector;
        }
        free(list);
    }
}

// The handle word and the owner go into the slot; the word comes back bit for bit.
TEST_F(BindingClassesTest, HandleSelectorsReadAndWriteTheSlot) {
    const char* const classes[] = {"Foundation_AsyncSynchronizationContextDispatcher",
                                   "AppKit_NSPanGestureRecognizer_Callback",
                                   "Foundation_UrlSessionHandlerInputStream", "Foundation_Disposer"};
    for (const char* name : classes) {
        Class klass = objc_getClass(name);
        ASSERT_NE(klass, Nil) << name;
        id instance = class_createInstance(klass, 0);
        Ivar ivar = class_getInstanceVariable(klass, slot_ivar);
        ASSERT_NE(ivar, nullptr) << name;
        auto* slot = reinterpret_cast<ManagedPeerSlot*>(reinterpret_cast<char*>(instance) + ivar_getOffset(ivar));
        EXPECT_EQ(objc_send<int32_t>(instance, sel_registerName("getGCHandle")), 0) << name;
        EXPECT_EQ(slot->native_object, nil) << name;

        const int32_t word = static_cast<int32_t>(0xC0000123u);
        objc_send<void>(instance, sel_registerName("setGCHandle:"), word);
        EXPECT_EQ(objc_send<int32_t>(instance, sel_registerName("getGCHandle")), word) << name;
        EXPECT_EQ(slot->gc_handle, word) << name;
        EXPECT_EQ(slot->native_object, instance) << name;

        // A zero word frees nothing when the instance goes.
        objc_send<void>(instance, sel_registerName("setGCHandle:"), 0);
        object_dispose(instance);
    }
}

}  // namespace
