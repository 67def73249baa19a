// Both roads of construction: native-first (a decoder's initWithCoder:, init, or an initialiser the
// class does not export) and managed-first (`new T ()` in managed code).
#import <AppKit/AppKit.h>

#include <gtest/gtest.h>

#include <string>

#include <mono/metadata/class.h>
#include <mono/metadata/object.h>
#include <objc/runtime.h>

#import "classes/application_classes.h"
#include "integration_host.h"
#include "objc_send/objc_send.h"
#include "receiver_recorder.h"

// Archives a window's own fields inline (not as an object of its own), so that decoding can send
// initWithCoder: itself to [MainWindow alloc] and watch the retain count around it.
@interface WindowFieldsArchive : NSObject {
@public
    NSWindow* window;
}
@end

namespace {
struct DecodeObservation {
    id allocated = nil;
    NSUInteger retain_count_before = 0;
    NSUInteger retain_count_after = 0;
    id result = nil;
};
DecodeObservation decode_observation;
}  // namespace

@implementation WindowFieldsArchive
- (void)encodeWithCoder:(NSCoder*)coder {
    [window encodeWithCoder:coder];
}
- (id)initWithCoder:(NSCoder*)coder {
    self = [super init];
    decode_observation.allocated = [MainWindow alloc];
    decode_observation.retain_count_before = [decode_observation.allocated retainCount];
    decode_observation.result = [decode_observation.allocated initWithCoder:coder];
    decode_observation.retain_count_after = [decode_observation.allocated retainCount];
    return self;
}
@end

namespace integration {
namespace {

constexpr uint32_t kManagedRefBit = 0x80000000u;
constexpr uint32_t kWeakBit = 0x40000000u;
constexpr uint32_t kHandleMask = 0x3fffffffu;

class Construction : public ::testing::Test {
protected:
    void SetUp() override { log::reset(); }
    void TearDown() override { log::reset(); }
    Pool pool;
};

TEST_F(Construction, AWindowDecodedThroughInitWithCoderGetsOneBoundManagedObject) {
    NSWindow* original = [[[NSWindow alloc] initWithContentRect:NSMakeRect(0, 0, 320, 200)
                                                      styleMask:NSTitledWindowMask
                                                        backing:NSBackingStoreBuffered
                                                          defer:YES] autorelease];
    [original setTitle:@"Decoded title"];
    WindowFieldsArchive* fields = [[[WindowFieldsArchive alloc] init] autorelease];
    fields->window = original;
    NSData* archive = [NSArchiver archivedDataWithRootObject:fields];

    ReceiverRecorder window_decoder([NSWindow class], @selector(initWithCoder:), Signature::OneObject);
    ASSERT_TRUE(window_decoder.installed());
    decode_observation = DecodeObservation();
    NSUnarchiver* unarchiver = [[[NSUnarchiver alloc] initForReadingWithData:archive] autorelease];
    ASSERT_NE([unarchiver decodeObject], nil);
    id window = decode_observation.allocated;
    ASSERT_NE(window, nil);

    EXPECT_EQ(decode_observation.result, window);
    EXPECT_EQ(decode_observation.retain_count_after, decode_observation.retain_count_before + 1);
    // NSWindow's initWithCoder: ran once, sent by the managed constructor chain, and decoded the fields.
    EXPECT_EQ(window_decoder.count_for(window), 1u);
    EXPECT_TRUE([[window title] isEqualToString:@"Decoded title"]);

    EXPECT_EQ(log::count("MainWindow.initWithCoder:"), 1);
    EXPECT_EQ(log::count("MainWindow.(handle)"), 0);
    EXPECT_EQ(log::last_receiver("MainWindow.initWithCoder:"), window);
    EXPECT_EQ(log::last_argument_type("MainWindow.initWithCoder:", 0), "Foundation.NSCoder");
    EXPECT_EQ(log::last_argument_handle("MainWindow.initWithCoder:", 0), unarchiver);

    MonoObject* peer = managed_peer(window);
    ASSERT_NE(peer, nullptr);
    MonoMethod* row_3 = resolve(MethodDefReference{0x30e});
    ASSERT_NE(row_3, nullptr);
    EXPECT_EQ(mono_object_get_class(peer), mono_method_get_class(row_3));
    EXPECT_EQ(bridge_get_native_handle(peer), window);
    EXPECT_EQ(peer_flags(peer), 0x22);
    const uint32_t word = static_cast<uint32_t>(handle_word(window));
    EXPECT_NE(word & kManagedRefBit, 0u);
    EXPECT_EQ(word & kWeakBit, 0u);
    EXPECT_EQ(mono_gchandle_get_target(word & kHandleMask), peer);

    [window release];  // the peer's reference remains
}

TEST_F(Construction, AControllerMadeByInitRunsItsManagedConstructorOnceAndBindsIt) {
    ReceiverRecorder controller_init([NSWindowController class], @selector(init), Signature::NoArgument);
    ASSERT_TRUE(controller_init.installed()) << "NSWindowController has no init of its own";
    MainWindowController* controller = [MainWindowController alloc];
    const NSUInteger before = [controller retainCount];
    id result = [controller init];
    EXPECT_EQ(result, controller);
    EXPECT_EQ([controller retainCount], before + 1);
    EXPECT_EQ(log::count("MainWindowController.init"), 1);
    EXPECT_EQ(log::last_receiver("MainWindowController.init"), controller);
    EXPECT_EQ(controller_init.count_for(controller), 1u);
    MonoObject* peer = managed_peer(controller);
    ASSERT_NE(peer, nullptr);
    EXPECT_EQ(class_name(peer), "Kestavo.MainWindowController");
    EXPECT_EQ(peer_flags(peer), 0x22);
    [controller release];
}

TEST_F(Construction, ManagedFirstConstructionReachesTheNativeSuperclassInitialiserOnce) {
    struct Case {
        const char* probe;
        const char* objc_class;
        Class superclass;
        const char* constructor_call;
        const char* handle_constructor_call;  // null: the class has no (IntPtr) constructor
    };
    const Case cases[] = {
        {"NewMainWindowController()", "MainWindowController", [NSWindowController class],
         "MainWindowController.init", "MainWindowController.(handle)"},
        {"NewAppDelegate()", "AppDelegate", [NSObject class], "AppDelegate.init", nullptr},
        {"NewPolicyDelegate()", "Kestavo_LocalOnlyWebPolicyDelegate", [NSObject class],
         "Kestavo_LocalOnlyWebPolicyDelegate.init", "Kestavo_LocalOnlyWebPolicyDelegate.(handle)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.probe);
        log::reset();
        ReceiverRecorder superclass_init(c.superclass, @selector(init), Signature::NoArgument);
        ASSERT_TRUE(superclass_init.installed()) << class_getName(c.superclass) << " has no init of its own";
        MonoObject* peer = call_fixture(std::string("KestavoFixture.Probes:") + c.probe, nullptr);
        ASSERT_NE(peer, nullptr);
        id native = bridge_get_native_handle(peer);
        ASSERT_NE(native, nil);
        EXPECT_EQ(object_getClass(native), objc_getClass(c.objc_class));
        // The exported init found the peer, sent init on to the superclass, and ran no managed code.
        EXPECT_EQ(superclass_init.count_for(native), 1u);
        EXPECT_EQ(log::count(c.constructor_call), 1);
        if (c.handle_constructor_call != nullptr) {
            EXPECT_EQ(log::count(c.handle_constructor_call), 0);
        }
        uint32_t exception_gchandle = 0;
        EXPECT_TRUE(bridge_has_managed_peer(native, &exception_gchandle));
        EXPECT_EQ(exception_gchandle, 0u);
        EXPECT_EQ(managed_peer(native), peer);
        EXPECT_EQ([native retainCount], 1u);  // the peer's own reference
        EXPECT_NE(static_cast<uint32_t>(handle_word(native)) & kManagedRefBit, 0u);
    }
}

TEST_F(Construction, AWindowFromAnInitialiserItDoesNotExportGetsItsManagedObjectAtItsFirstMessage) {
    MainWindow* window = new_unexported_window();
    EXPECT_EQ(handle_word(window), 0);
    EXPECT_EQ(log::count("MainWindow.(handle)"), 0);
    const NSUInteger before = [window retainCount];

    [window awakeFromNib];
    EXPECT_EQ(log::count("MainWindow.(handle)"), 1);
    EXPECT_EQ(log::count("MainWindow.awakeFromNib"), 1);
    EXPECT_EQ(log::last_receiver("MainWindow.(handle)"), window);
    EXPECT_EQ(log::last_receiver_type("MainWindow.awakeFromNib"), "Kestavo.MainWindow");
    EXPECT_EQ([window retainCount], before + 1);  // the new peer's reference
    MonoObject* peer = managed_peer(window);
    ASSERT_NE(peer, nullptr);
    EXPECT_EQ(class_name(peer), "Kestavo.MainWindow");
    const uint32_t word = static_cast<uint32_t>(handle_word(window));
    EXPECT_NE(word & kManagedRefBit, 0u);
    EXPECT_EQ(mono_gchandle_get_target(word & kHandleMask), peer);

    [window setMainWebView:nil];
    EXPECT_EQ(log::count("MainWindow.(handle)"), 1);  // the same peer serves later messages
    EXPECT_EQ(managed_peer(window), peer);
    [window release];
}

}  // namespace
}  // namespace integration
