// conformsToProtocol:'s BOOL and the outlet getter's object on their way back to native code.
#include "test_support.h"
#include "trampolines/trampolines.h"

using double_bridge::fake;
using double_bridge::word;

// An object whose retain and autorelease show up in the call log.
@interface LoggedObject : NSObject
@end

@implementation LoggedObject
- (id)retain {
    double_bridge::recorder().record({"retain", {word(self)}, {}, {}});
    return [super retain];
}
- (id)autorelease {
    double_bridge::recorder().record({"autorelease", {word(self)}, {}, {}});
    return [super autorelease];
}
@end

namespace {

constexpr MethodDefReference conformance_token{0xf6c0a};
constexpr MethodDefReference getter_token{0x50e};

class ResultTrampolineTest : public RecordingTest {
protected:
    signed char conforms(void* protocol) {
        return native_to_managed_trampoline_5(fake_object(0x50), selector("conformsToProtocol:"), &cache, protocol,
                                              conformance_token);
    }
    id web_view() { return native_to_managed_trampoline_31(fake_object(0x50), selector("MainWebView"), &cache, getter_token); }

    MonoMethod* cache = nullptr;
};

TEST_F(ResultTrampolineTest, ConformanceAnswerIsTheBoxedByteUnnormalised) {
    const std::pair<uint8_t, signed char> answers[] = {{0, 0}, {1, 1}, {2, 2}, {0x7f, 0x7f}, {0xff, -1}};
    for (const auto& [boxed, expected] : answers) {
        SCOPED_TRACE(static_cast<int>(boxed));
        double_bridge::reset();
        script().invoke_result = fake<MonoObject>(0x710);
        script().boxed_value = boxed;
        EXPECT_EQ(conforms(fake<void>(0xB0)), expected);
        ASSERT_EQ(log().count("mono_object_unbox"), 1u);
        EXPECT_EQ(log().calls_named("mono_object_unbox")[0]->words[0], 0x710u);
    }
}

TEST_F(ResultTrampolineTest, ProtocolTravelsThroughTheAddressOfALocalCopy) {
    for (void* protocol : {fake<void>(0xB0), static_cast<void*>(nullptr)}) {
        SCOPED_TRACE(protocol ? "protocol" : "null protocol");
        double_bridge::reset();
        script().invoke_result = fake<MonoObject>(0x710);
        script().boxed_value = 1;
        void* slot = nullptr;
        void* value_in_slot = fake<void>(0xdead);
        script().on_invoke = [&](void** arguments) {
            slot = arguments[0];
            value_in_slot = *static_cast<void**>(arguments[0]);
        };
        EXPECT_EQ(conforms(protocol), 1);
        EXPECT_NE(slot, nullptr) << "the slot holds an address even for a null protocol";
        EXPECT_EQ(value_in_slot, protocol);
        EXPECT_EQ(log().count("bridge_get_parameter_type"), 0u);
        EXPECT_EQ(log().count("bridge_get_managed_peer_of_type"), 0u);
    }
}

TEST_F(ResultTrampolineTest, ConformanceWithoutABoxedAnswerIsNo) {
    script().invoke_result = nullptr;
    EXPECT_EQ(conforms(fake<void>(0xB0)), 0);
    EXPECT_EQ(log().count("mono_object_unbox"), 0u);
}

TEST_F(ResultTrampolineTest, ConformanceFailureReportsAndAnswersNo) {
    script().failures["bridge_method_from_token"] = 0x66;
    script().boxed_value = 1;
    EXPECT_EQ(conforms(fake<void>(0xB0)), 0);
    EXPECT_EQ(log().count("mono_object_unbox"), 0u);
    EXPECT_EQ(log().count("mono_runtime_invoke"), 0u);
    EXPECT_EQ(log().count("bridge_process_managed_exception_handle"), 1u);
    EXPECT_EQ(cache, nullptr);
}

TEST_F(ResultTrampolineTest, NativeObjectIsRetainedUnderThePeerLockThenAutoreleased) {
    LoggedObject* native = [[LoggedObject alloc] init];
    const unsigned long count_before = [native retainCount];
    MonoObject* managed = fake<MonoObject>(0x720);
    script().invoke_result = managed;
    script().native_handle = native;
    {
        ScopedPool pool;
        EXPECT_EQ(web_view(), native);
        std::vector<std::string> names = log().names();
        std::vector<std::string> tail(names.end() - 7, names.end());
        EXPECT_EQ(tail, (std::vector<std::string>{"mono_runtime_invoke", "bridge_get_native_handle",
                                                  "bridge_peer_lock", "retain", "bridge_peer_unlock",
                                                  "autorelease", "dummy_use"}));
        EXPECT_EQ(log().calls_named("bridge_get_native_handle")[0]->words[0], word(managed));
        EXPECT_EQ(log().calls_named("retain")[0]->words[0], word(native));
        EXPECT_EQ(log().calls_named("dummy_use")[0]->words[0], word(managed));
        EXPECT_EQ([native retainCount], count_before + 1) << "held by the pool until it drains";
        EXPECT_EQ(web_view(), native);
    }
    EXPECT_EQ([native retainCount], count_before) << "two calls, balanced once the pool drained";
    [native release];
}

TEST_F(ResultTrampolineTest, NullManagedResultGivesNilWithoutLockOrKeepAlive) {
    script().invoke_result = nullptr;
    EXPECT_EQ(web_view(), nil);
    EXPECT_EQ(log().names().back(), "mono_runtime_invoke");
    EXPECT_EQ(log().count("bridge_peer_lock"), 0u);
    EXPECT_EQ(log().count("dummy_use"), 0u);
}

TEST_F(ResultTrampolineTest, ManagedResultWithoutNativeObjectGivesNilAfterTakingTheLockOnce) {
    script().invoke_result = fake<MonoObject>(0x720);
    script().native_handle = nil;
    ScopedPool pool;
    EXPECT_EQ(web_view(), nil);
    EXPECT_EQ(log().count("bridge_peer_lock"), 1u);
    EXPECT_EQ(log().count("bridge_peer_unlock"), 1u);
    EXPECT_EQ(log().count("dummy_use"), 1u);
}

TEST_F(ResultTrampolineTest, GetterFailureReportsAndReturnsNil) {
    script().failures["bridge_get_managed_object_fast"] = 0x67;
    script().invoke_result = fake<MonoObject>(0x720);
    EXPECT_EQ(web_view(), nil);
    EXPECT_EQ(log().count("bridge_peer_lock"), 0u);
    EXPECT_EQ(log().count("bridge_method_from_token"), 0u);
    EXPECT_EQ(log().count("bridge_process_managed_exception_handle"), 1u);
}

}  // namespace
