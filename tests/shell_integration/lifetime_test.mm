// The handle's strength follows retain and release; destruction frees the handle and clears the
// slot, after which the managed peer can be collected.
#import <AppKit/AppKit.h>

#include <gtest/gtest.h>

#include <mutex>
#include <string>

#include <mono/metadata/class.h>
#include <mono/metadata/object.h>
#include <objc/runtime.h>

#import "classes/application_classes.h"
#include "integration_host.h"
#include "objc_send/objc_send.h"

namespace integration {
namespace {

constexpr uint32_t kManagedRefBit = 0x80000000u;
constexpr uint32_t kWeakBit = 0x40000000u;
constexpr uint32_t kHandleMask = 0x3fffffffu;

TEST(Lifetime, RetainAndReleaseSwitchTheHandleBetweenStrongAndWeak) {
    Pool pool;
    log::reset();
    AppDelegate* delegate = [[AppDelegate alloc] init];  // ours and the peer's reference
    MonoObject* peer = managed_peer(delegate);
    ASSERT_NE(peer, nullptr);
    struct Step {
        const char* action;
        NSUInteger retain_count;
        bool weak;
    };
    const Step steps[] = {
        {"start", 2, false},
        {"release", 1, true},   // only the peer's reference is left
        {"retain", 2, false},
        {"retain", 3, false},
        {"release", 2, false},  // native code still holds it
        {"release", 1, true},
        {"retain", 2, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.action) + " to " + std::to_string(step.retain_count));
        if (std::string(step.action) == "retain") [delegate retain];
        if (std::string(step.action) == "release") [delegate release];
        ASSERT_EQ([delegate retainCount], step.retain_count);
        const uint32_t word = static_cast<uint32_t>(handle_word(delegate));
        EXPECT_EQ((word & kWeakBit) != 0, step.weak);
        EXPECT_NE(word & kManagedRefBit, 0u);
        EXPECT_EQ(mono_gchandle_get_target(word & kHandleMask), peer);
    }
    [delegate release];
}

// Reads the slot of an AppDelegate while it is destroyed: .cxx_destruct runs with the original
// implementation, then the slot's fields are read before the memory is freed.
struct Destruction {
    std::mutex lock;
    id watched = nil;
    int destructs = 0;
    int32_t word_before = 0;
    id native_object_after = nil;
    int32_t word_after = -1;
};
Destruction destruction;
IMP original_cxx_destruct = nullptr;
ptrdiff_t slot_offset = 0;

ManagedPeerSlot& slot_of(id object) {
    return *reinterpret_cast<ManagedPeerSlot*>(reinterpret_cast<char*>(object) + slot_offset);
}

void watching_cxx_destruct(id self, SEL selector) {
    std::lock_guard<std::mutex> guard(destruction.lock);
    const bool watched = self == destruction.watched;
    if (watched) destruction.word_before = slot_of(self).gc_handle;
    reinterpret_cast<void (*)(id, SEL)>(reinterpret_cast<void (*)(void)>(original_cxx_destruct))(self, selector);
    if (watched) {
        ++destruction.destructs;
        destruction.native_object_after = slot_of(self).native_object;
        destruction.word_after = slot_of(self).gc_handle;
    }
}

class DestructionWatch {
public:
    DestructionWatch() {
        Class klass = [AppDelegate class];
        slot_offset = ivar_getOffset(class_getInstanceVariable(klass, "__monoObjectGCHandle"));
        method_ = class_getInstanceMethod(klass, sel_registerName(".cxx_destruct"));
        original_cxx_destruct = method_getImplementation(method_);
        method_setImplementation(method_, reinterpret_cast<IMP>(reinterpret_cast<void (*)(void)>(watching_cxx_destruct)));
    }
    ~DestructionWatch() { method_setImplementation(method_, original_cxx_destruct); }
    void watch(id object) {
        std::lock_guard<std::mutex> guard(destruction.lock);
        destruction.watched = object;
        destruction.destructs = 0;
    }
    int destructs() {
        std::lock_guard<std::mutex> guard(destruction.lock);
        return destruction.destructs;
    }

private:
    Method method_;
};

// A native-first AppDelegate, made on a thread of its own so that no reference to its peer stays
// on this thread's stack.
struct MadeDelegate {
    bool dispose_peer = false;
    AppDelegate* native = nil;
    uint32_t weak_to_peer = 0;  // a weak GC handle of the test's own
    uint32_t word = 0;
};

void make_delegate(void* raw) {
    MadeDelegate* made = static_cast<MadeDelegate*>(raw);
    made->native = [[AppDelegate alloc] init];
    MonoObject* peer = managed_peer(made->native);
    ASSERT_NE(peer, nullptr);
    made->weak_to_peer = mono_gchandle_new_weakref(peer, false);
    made->word = static_cast<uint32_t>(handle_word(made->native));
    if (made->dispose_peer) {
        // The peer gives its native reference up; ours keeps the instance alive.
        MonoMethod* dispose = mono_class_get_method_from_name(
            host().find_class("PlatformBinding", "Foundation", "NSObject"), "Dispose", 0);
        std::string error;
        host().invoke(dispose, peer, nullptr, &error);
        ASSERT_EQ(error, "");
    } else {
        [made->native release];  // only the peer's reference is left: the handle turns weak
    }
}

bool target_gone(void* raw) {
    return mono_gchandle_get_target(*static_cast<uint32_t*>(raw)) == nullptr;
}

bool destroyed(void* raw) {
    return static_cast<DestructionWatch*>(raw)->destructs() > 0;
}

TEST(Lifetime, DestructionFreesTheHandleAndClearsTheSlotSoThePeerCanBeCollected) {
    log::reset();
    DestructionWatch watch;
    MadeDelegate made;
    made.dispose_peer = true;
    run_on_fresh_thread(make_delegate, &made);
    ASSERT_NE(made.native, nil);
    ASSERT_EQ([made.native retainCount], 1u);
    const uint32_t handle = made.word & kHandleMask;
    ASSERT_NE(handle, 0u);
    ASSERT_EQ(static_cast<uint32_t>(handle_word(made.native)) & kWeakBit, 0u);  // still strong

    watch.watch(made.native);
    [made.native release];
    ASSERT_EQ(watch.destructs(), 1);
    EXPECT_EQ(static_cast<uint32_t>(destruction.word_before) & kHandleMask, handle);
    EXPECT_EQ(destruction.native_object_after, nil);
    EXPECT_EQ(destruction.word_after, 0);
    // Had the strong handle survived, it would hold the peer for ever.
    EXPECT_TRUE(collect_until(target_gone, &made.weak_to_peer));
    mono_gchandle_free(made.weak_to_peer);
}

TEST(Lifetime, APeerHeldOnlyWeaklyIsCollectedAndTakesItsInstanceWithIt) {
    log::reset();
    DestructionWatch watch;
    MadeDelegate made;
    run_on_fresh_thread(make_delegate, &made);
    ASSERT_NE(made.native, nil);
    ASSERT_NE(static_cast<uint32_t>(made.word) & kManagedRefBit, 0u);
    watch.watch(made.native);
    ASSERT_NE(static_cast<uint32_t>(handle_word(made.native)) & kWeakBit, 0u);

    EXPECT_TRUE(collect_until(target_gone, &made.weak_to_peer));
    // Its finalizer gave the native reference back: the instance was destroyed and its slot cleared.
    ASSERT_TRUE(collect_until(destroyed, &watch));
    EXPECT_EQ(destruction.native_object_after, nil);
    EXPECT_EQ(destruction.word_after, 0);
    mono_gchandle_free(made.weak_to_peer);
}

}  // namespace
}  // namespace integration
