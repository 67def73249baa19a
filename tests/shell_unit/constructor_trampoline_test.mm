// The constructor trampolines: native-first and managed-first construction and every failure.
#include <stdexcept>

#include "test_support.h"
#include "trampolines/trampolines.h"

using double_bridge::fake;
using double_bridge::managed_argument;
using double_bridge::word;

namespace {

struct ConstructorCase {
    const char* name;
    bool takes_coder;
    id (*call)(id self, SEL sel, MonoMethod** cache, id coder, bool* call_super, MethodDefReference token);
};

const ConstructorCase constructor_cases[] = {
    {"1", false,
     [](id self, SEL sel, MonoMethod** cache, id, bool* call_super, MethodDefReference token) {
         return native_to_managed_trampoline_1(self, sel, cache, call_super, token);
     }},
    {"33", true,
     [](id self, SEL sel, MonoMethod** cache, id coder, bool* call_super, MethodDefReference token) {
         return native_to_managed_trampoline_33(self, sel, cache, coder, call_super, token);
     }},
};

constexpr MethodDefReference token{0x30e};

class ConstructorTrampolineTest : public RecordingTest, public ::testing::WithParamInterface<ConstructorCase> {
protected:
    id construct(id coder) { return GetParam().call(self, selector("initWithCoder:"), &cache, coder, &call_super, token); }

    std::vector<std::string> coder_steps() const {
        return GetParam().takes_coder ? std::vector<std::string>{"bridge_get_parameter_type",
                                                                 "bridge_get_managed_peer_of_type"}
                                      : std::vector<std::string>{};
    }

    id self = fake_object(0x50);
    id coder = fake_object(0xC0DE);
    MonoMethod* cache = nullptr;
    bool call_super = false;
};

TEST_P(ConstructorTrampolineTest, NativeFirstCreatesBindsInvokesAndRecordsTheReference) {
    void* coder_slot = fake<void>(0xdead);
    if (GetParam().takes_coder) {
        script().on_invoke = [&coder_slot](void** arguments) { coder_slot = arguments[0]; };
    }
    EXPECT_EQ(construct(coder), self);

    EXPECT_EQ(log().names(),
              concat(concat({"mono_jit_thread_attach", "bridge_has_managed_peer", "bridge_method_from_token",
                             "bridge_method_of_reflection"},
                            coder_steps()),
                     {"mono_domain_get", "mono_method_get_class", "mono_object_new", "bridge_set_native_handle",
                      "bridge_set_peer_flags", "mono_runtime_invoke", "bridge_create_managed_ref"}));
    EXPECT_FALSE(call_super);
    EXPECT_EQ(cache, script().method);
    MonoObject* made = script().new_object;
    EXPECT_EQ(log().calls_named("bridge_has_managed_peer")[0]->words[0], word(self));
    EXPECT_EQ(log().calls_named("bridge_method_from_token")[0]->words[0], token.packed);
    EXPECT_EQ(log().calls_named("mono_method_get_class")[0]->words[0], word(script().method));
    EXPECT_EQ(log().calls_named("mono_object_new")[0]->words,
              (std::vector<uintptr_t>{word(script().domain), word(script().managed_class)}));
    EXPECT_EQ(log().calls_named("bridge_set_native_handle")[0]->words, (std::vector<uintptr_t>{word(made), word(self)}));
    EXPECT_EQ(log().calls_named("bridge_set_peer_flags")[0]->words, (std::vector<uintptr_t>{word(made), 2}));
    const auto& invoke = *log().calls_named("mono_runtime_invoke")[0];
    EXPECT_EQ(invoke.words[0], word(script().method));
    EXPECT_EQ(invoke.words[1], word(made)) << "the new object is the receiver";
    EXPECT_EQ(invoke.words[3], 0u) << "no exception slot";
    EXPECT_EQ(log().calls_named("bridge_create_managed_ref")[0]->words,
              (std::vector<uintptr_t>{word(self), word(made), 1}));
    if (GetParam().takes_coder) {
        EXPECT_EQ(coder_slot, managed_argument(0));
        const auto& conversion = *log().calls_named("bridge_get_managed_peer_of_type")[0];
        EXPECT_EQ(conversion.words[0], word(coder));
        EXPECT_EQ(conversion.words[1], 0u) << "the coder is not owned";
        EXPECT_EQ(conversion.selector, "initWithCoder:");
    }
}

TEST_P(ConstructorTrampolineTest, SecondConstructionUsesTheCachedMethod) {
    construct(coder);
    construct(coder);
    EXPECT_EQ(log().count("bridge_method_from_token"), 1u);
    EXPECT_EQ(log().count("mono_object_new"), 2u);
}

TEST_P(ConstructorTrampolineTest, ManagedFirstRaisesCallSuperAndRunsNoManagedCode) {
    script().has_managed_peer = true;
    EXPECT_EQ(construct(coder), self);
    EXPECT_TRUE(call_super);
    EXPECT_EQ(log().names(), (std::vector<std::string>{"mono_jit_thread_attach", "bridge_has_managed_peer"}));
    EXPECT_EQ(cache, nullptr);
}

TEST_P(ConstructorTrampolineTest, FailureBeforeCreationReportsOnceAndReturnsSelf) {
    struct Failure {
        const char* operation;
        bool cache_filled;
    };
    std::vector<Failure> failures = {{"bridge_has_managed_peer", false}, {"bridge_method_from_token", false}};
    if (GetParam().takes_coder) failures.push_back({"bridge_get_managed_peer_of_type", true});
    for (const Failure& failure : failures) {
        SCOPED_TRACE(failure.operation);
        double_bridge::reset();
        // A failed peer test answers true here: that answer must not count.
        script().has_managed_peer = std::string(failure.operation) == "bridge_has_managed_peer";
        script().failures[failure.operation] = 0x7171;
        script().fail_conversion_at = 0;
        cache = nullptr;
        call_super = false;

        EXPECT_EQ(construct(coder), self);
        EXPECT_FALSE(call_super);
        EXPECT_EQ(log().names().back(), "bridge_process_managed_exception_handle");
        EXPECT_EQ(log().count("bridge_process_managed_exception_handle"), 1u);
        EXPECT_EQ(log().calls_named("bridge_process_managed_exception_handle")[0]->words[0], 0x7171u);
        EXPECT_EQ(log().count("mono_object_new"), 0u);
        EXPECT_EQ(log().count("mono_runtime_invoke"), 0u);
        EXPECT_EQ(log().count("bridge_create_managed_ref"), 0u);
        EXPECT_EQ(cache, failure.cache_filled ? script().method : nullptr);
    }
}

TEST_P(ConstructorTrampolineTest, NoManagedObjectMeansNoBindingAndNoInvocation) {
    script().new_object = nullptr;
    EXPECT_EQ(construct(coder), self);
    EXPECT_FALSE(call_super);
    EXPECT_EQ(log().names().back(), "mono_object_new");
    EXPECT_EQ(log().count("bridge_process_managed_exception_handle"), 0u);
}

TEST_P(ConstructorTrampolineTest, ManagedConstructorExceptionSkipsTheReference) {
    script().on_invoke = [](void**) { throw std::runtime_error("managed constructor threw"); };
    EXPECT_THROW(construct(coder), std::runtime_error);
    EXPECT_EQ(log().count("bridge_create_managed_ref"), 0u);
    EXPECT_EQ(log().count("bridge_process_managed_exception_handle"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Constructors, ConstructorTrampolineTest, ::testing::ValuesIn(constructor_cases),
                         [](const ::testing::TestParamInfo<ConstructorCase>& info) {
                             return std::string("trampoline_") + info.param.name;
                         });

class CoderTrampolineTest : public RecordingTest {};

TEST_F(CoderTrampolineTest, NilCoderReachesTheManagedConstructorAsNull) {
    void* coder_slot = fake<void>(0xdead);
    script().on_invoke = [&coder_slot](void** arguments) { coder_slot = arguments[0]; };
    MonoMethod* cache = nullptr;
    bool call_super = false;
    native_to_managed_trampoline_33(fake_object(0x50), selector("initWithCoder:"), &cache, nil, &call_super, token);
    EXPECT_EQ(coder_slot, nullptr);
    EXPECT_EQ(log().count("bridge_get_parameter_type"), 0u);
    EXPECT_EQ(log().count("mono_runtime_invoke"), 1u);
}

}  // namespace
