// The frame every method trampoline shares: order of steps, the cache, failures and reporting.
#include <stdexcept>

#include "test_support.h"
#include "trampolines/trampolines.h"

using double_bridge::fake;
using double_bridge::word;

namespace {

const std::vector<std::string> enter_steps = {
    "mono_jit_thread_attach", "bridge_get_managed_object_fast", "bridge_method_from_token",
    "bridge_method_of_reflection", "bridge_check_collected_peer"};

const std::vector<std::string> object_conversion = {"bridge_get_parameter_type", "bridge_get_managed_peer_of_type"};

std::vector<std::string> repeat(const std::vector<std::string>& steps, int times) {
    std::vector<std::string> result;
    for (int i = 0; i < times; ++i) result = concat(result, steps);
    return result;
}

NSString* frame_name() { return @"popup"; }

struct TrampolineCase {
    const char* name;
    // Calls the trampoline and returns its result as a word (0 for none).
    uintptr_t (*call)(id self, SEL sel, MonoMethod** cache, MethodDefReference token);
    std::vector<std::string> argument_steps;
    std::vector<std::string> result_steps;  // with a non-null invocation result
};

const TrampolineCase frame_cases[] = {
    {"5",
     [](id self, SEL sel, MonoMethod** cache, MethodDefReference token) -> uintptr_t {
         return static_cast<unsigned char>(native_to_managed_trampoline_5(self, sel, cache, fake<void>(0xB0), token));
     },
     {},
     {"mono_object_unbox"}},
    {"6",
     [](id self, SEL sel, MonoMethod** cache, MethodDefReference token) -> uintptr_t {
         native_to_managed_trampoline_6(self, sel, cache, token);
         return 0;
     },
     {},
     {}},
    {"8",
     [](id self, SEL sel, MonoMethod** cache, MethodDefReference token) -> uintptr_t {
         native_to_managed_trampoline_8(self, sel, cache, fake_object(0xA0), fake_object(0xA1), fake_object(0xA2),
                                        fake_object(0xA3), fake_object(0xA4), token);
         return 0;
     },
     repeat(object_conversion, 5),
     {}},
    {"9",
     [](id self, SEL sel, MonoMethod** cache, MethodDefReference token) -> uintptr_t {
         native_to_managed_trampoline_9(self, sel, cache, fake_object(0xA0), fake_object(0xA1), fake_object(0xA2),
                                        frame_name(), fake_object(0xA4), token);
         return 0;
     },
     concat(repeat(object_conversion, 3),
            concat({"mono_domain_get", "mono_string_new"}, object_conversion)),
     {}},
    {"31",
     [](id self, SEL sel, MonoMethod** cache, MethodDefReference token) -> uintptr_t {
         return word(native_to_managed_trampoline_31(self, sel, cache, token));
     },
     {},
     {"bridge_get_native_handle", "bridge_peer_lock", "bridge_peer_unlock", "dummy_use"}},
    {"32",
     [](id self, SEL sel, MonoMethod** cache, MethodDefReference token) -> uintptr_t {
         native_to_managed_trampoline_32(self, sel, cache, fake_object(0xA0), token);
         return 0;
     },
     object_conversion,
     {}},
    {"34",
     [](id self, SEL sel, MonoMethod** cache, MethodDefReference token) -> uintptr_t {
         native_to_managed_trampoline_34(self, sel, cache, fake_object(0xA0), token);
         return 0;
     },
     object_conversion,
     {}},
};

constexpr MethodDefReference token{0x1234e};

class TrampolineFrameTest : public RecordingTest, public ::testing::WithParamInterface<TrampolineCase> {
protected:
    void SetUp() override {
        RecordingTest::SetUp();
        script().invoke_result = fake<MonoObject>(0x700);
    }
    uintptr_t call(id self, MonoMethod** cache) { return GetParam().call(self, sel, cache, token); }
    std::vector<std::string> full_call() const {
        return concat(concat(concat(enter_steps, GetParam().argument_steps), {"mono_runtime_invoke"}),
                      GetParam().result_steps);
    }

    id self = fake_object(0x50);
    SEL sel = selector("someMessage:");
};

TEST_P(TrampolineFrameTest, FirstCallRunsEveryStepInOrderAndFillsTheCache) {
    ScopedPool pool;
    MonoMethod* cache = nullptr;
    call(self, &cache);

    EXPECT_EQ(log().names(), full_call());
    EXPECT_EQ(cache, script().method);
    const auto& attach = *log().calls_named("mono_jit_thread_attach")[0];
    EXPECT_EQ(attach.words, std::vector<uintptr_t>{0});
    EXPECT_EQ(log().calls_named("bridge_get_managed_object_fast")[0]->words[0], word(self));
    EXPECT_EQ(log().calls_named("bridge_method_from_token")[0]->words[0], token.packed);
    EXPECT_EQ(log().calls_named("bridge_method_of_reflection")[0]->words[0], word(script().reflection_method));
    const auto& check = *log().calls_named("bridge_check_collected_peer")[0];
    EXPECT_EQ(check.words, (std::vector<uintptr_t>{word(script().managed_receiver), word(self), word(script().method)}));
    EXPECT_EQ(check.selector, "someMessage:");
    const auto& invoke = *log().calls_named("mono_runtime_invoke")[0];
    EXPECT_EQ(invoke.words[0], word(script().method));
    EXPECT_EQ(invoke.words[1], word(script().managed_receiver));
    EXPECT_NE(invoke.words[2], 0u) << "the argument array's address is passed even when it is empty";
    EXPECT_EQ(invoke.words[3], 0u) << "no exception slot";
}

TEST_P(TrampolineFrameTest, LaterCallsUseTheCachedMethodWithoutResolving) {
    ScopedPool pool;
    MonoMethod* cache = nullptr;
    call(self, &cache);
    log().calls.clear();
    call(self, &cache);

    std::vector<std::string> expected = full_call();
    expected.erase(expected.begin() + 2, expected.begin() + 4);
    EXPECT_EQ(log().names(), expected);

    // The method invoked is the one the cache holds, whatever resolving would give.
    log().calls.clear();
    MonoMethod* other_cache = fake<MonoMethod>(0x301);
    call(self, &other_cache);
    EXPECT_EQ(log().count("bridge_method_from_token"), 0u);
    EXPECT_EQ(log().calls_named("mono_runtime_invoke")[0]->words[0], 0x301u);
}

TEST_P(TrampolineFrameTest, FailureInAFrameStepSkipsTheRestAndReportsOnce) {
    struct FailingStep {
        const char* operation;
        size_t steps_run;  // of enter_steps, the failing one included
        bool cache_filled;
    };
    const FailingStep failing_steps[] = {
        {"bridge_get_managed_object_fast", 2, false},
        {"bridge_method_from_token", 3, false},
        {"bridge_check_collected_peer", 5, true},
    };
    for (const FailingStep& step : failing_steps) {
        SCOPED_TRACE(step.operation);
        double_bridge::reset();
        script().invoke_result = fake<MonoObject>(0x700);
        script().failures[step.operation] = 0x4242;
        MonoMethod* cache = nullptr;
        ScopedPool pool;
        uintptr_t result = call(self, &cache);

        std::vector<std::string> expected(enter_steps.begin(), enter_steps.begin() + step.steps_run);
        expected.push_back("bridge_process_managed_exception_handle");
        EXPECT_EQ(log().names(), expected);
        EXPECT_EQ(log().calls_named("bridge_process_managed_exception_handle")[0]->words[0], 0x4242u);
        EXPECT_EQ(cache, step.cache_filled ? script().method : nullptr);
        EXPECT_EQ(result, 0u) << "the default result reaches the caller";
    }
}

TEST_P(TrampolineFrameTest, NilReceiverWithEmptyCacheFillsTheCacheAndReportsCollectedPeer) {
    MonoMethod* cache = nullptr;
    uintptr_t result = call(nil, &cache);

    EXPECT_EQ(log().names(),
              (std::vector<std::string>{"mono_jit_thread_attach", "bridge_method_from_token",
                                        "bridge_method_of_reflection", "bridge_check_collected_peer",
                                        "bridge_process_managed_exception_handle"}));
    EXPECT_EQ(log().calls_named("bridge_check_collected_peer")[0]->words,
              (std::vector<uintptr_t>{0, 0, word(script().method)}));
    EXPECT_EQ(log().calls_named("bridge_process_managed_exception_handle")[0]->words[0],
              double_bridge::COLLECTED_PEER_HANDLE);
    EXPECT_EQ(cache, script().method);
    EXPECT_EQ(result, 0u);
}

TEST_P(TrampolineFrameTest, CollectedReceiverIsReportedWithoutInvoking) {
    script().managed_receiver = nullptr;
    MonoMethod* cache = nullptr;
    call(self, &cache);

    EXPECT_EQ(log().names(), concat(enter_steps, {"bridge_process_managed_exception_handle"}));
    EXPECT_EQ(log().calls_named("bridge_process_managed_exception_handle")[0]->words[0],
              double_bridge::COLLECTED_PEER_HANDLE);
}

TEST_P(TrampolineFrameTest, ManagedExceptionLeavesThroughTheInvocationWithoutReport) {
    script().on_invoke = [](void**) { throw std::runtime_error("managed exception"); };
    MonoMethod* cache = nullptr;
    EXPECT_THROW(call(self, &cache), std::runtime_error);
    EXPECT_EQ(log().names().back(), "mono_runtime_invoke");
    EXPECT_EQ(log().count("bridge_process_managed_exception_handle"), 0u);
}

INSTANTIATE_TEST_SUITE_P(MethodTrampolines, TrampolineFrameTest, ::testing::ValuesIn(frame_cases),
                         [](const ::testing::TestParamInfo<TrampolineCase>& info) {
                             return std::string("trampoline_") + info.param.name;
                         });

}  // namespace
