// Converting native arguments: object arguments by the managed parameter's type, nil as null,
// the policy decision's frame name as a managed string, and a failing conversion.
#include <algorithm>
#include <array>

#include "test_support.h"
#include "trampolines/trampolines.h"

using double_bridge::fake;
using double_bridge::managed_argument;
using double_bridge::word;

// A name object whose text cannot be had.
@interface TextlessName : NSObject
- (const char*)UTF8String;
@end

@implementation TextlessName
- (const char*)UTF8String {
    return nullptr;
}
@end

namespace {

constexpr MethodDefReference token{0x140e};
constexpr size_t policy_argument_count = 5;
using PolicyArguments = std::array<id, policy_argument_count>;

enum class Policy { navigation, new_window };

const char* policy_name(Policy policy) { return policy == Policy::navigation ? "8" : "9"; }

// Calls trampoline 8 or 9; index 3 is the frame (8) or the new frame's name (9).
void call_policy(Policy policy, const PolicyArguments& a, MonoMethod** cache) {
    if (policy == Policy::navigation) {
        native_to_managed_trampoline_8(fake_object(0x50), selector("decide:"), cache, a[0], a[1], a[2], a[3], a[4],
                                       token);
    } else {
        native_to_managed_trampoline_9(fake_object(0x50), selector("decide:"), cache, a[0], a[1], a[2], a[3], a[4],
                                       token);
    }
}

PolicyArguments arguments_for(Policy policy) {
    return {fake_object(0xA0), fake_object(0xA1), fake_object(0xA2),
            policy == Policy::navigation ? fake_object(0xA3) : @"frame", fake_object(0xA4)};
}

class ArgumentConversionTest : public RecordingTest {
protected:
    // Captures the argument array's five slots at the invocation.
    void capture_policy_slots() {
        script().on_invoke = [this](void** arguments) {
            for (size_t i = 0; i < policy_argument_count; ++i) slots[i] = arguments[i];
        };
    }

    std::vector<uintptr_t> looked_up_indexes() {
        std::vector<uintptr_t> result;
        for (const auto* call : log().calls_named("bridge_get_parameter_type")) result.push_back(call->words[1]);
        return result;
    }

    std::array<void*, policy_argument_count> slots{};
};

TEST_F(ArgumentConversionTest, ObjectArgumentsBecomeManagedObjectsOfTheParameterTypes) {
    for (Policy policy : {Policy::navigation, Policy::new_window}) {
        SCOPED_TRACE(policy_name(policy));
        double_bridge::reset();
        capture_policy_slots();
        script().new_string = fake<MonoString>(0x8888);
        MonoMethod* cache = nullptr;
        PolicyArguments arguments = arguments_for(policy);
        call_policy(policy, arguments, &cache);

        std::vector<const double_bridge::Call*> conversions = log().calls_named("bridge_get_managed_peer_of_type");
        std::vector<int32_t> converted_indexes;
        for (const auto* conversion : conversions) {
            int32_t index = double_bridge::index_of_parameter_type(fake<MonoType>(conversion->words[2]));
            converted_indexes.push_back(index);
            EXPECT_EQ(conversion->words[0], word(arguments[index])) << "the native argument at its own index";
            EXPECT_EQ(conversion->words[1], 0u) << "not owned";
            EXPECT_NE(conversion->words[3], 0u) << "the address of a created flag";
            EXPECT_EQ(conversion->words[4], word(script().method));
            EXPECT_EQ(conversion->selector, "decide:");
        }
        std::vector<int32_t> expected_indexes =
            policy == Policy::navigation ? std::vector<int32_t>{0, 1, 2, 3, 4} : std::vector<int32_t>{0, 1, 2, 4};
        EXPECT_EQ(converted_indexes, expected_indexes);
        for (int32_t index : expected_indexes) {
            EXPECT_EQ(slots[index], managed_argument(index)) << index;
        }
        if (policy == Policy::new_window) {
            EXPECT_EQ(slots[3], script().new_string);
        }
    }
}

TEST_F(ArgumentConversionTest, OneObjectTrampolinesConvertIndexZero) {
    using OneObjectTrampoline = void (*)(id, SEL, MonoMethod**, id, MethodDefReference);
    const std::pair<const char*, OneObjectTrampoline> trampolines[] = {
        {"32",
         [](id self, SEL sel, MonoMethod** cache, id argument, MethodDefReference t) {
             native_to_managed_trampoline_32(self, sel, cache, argument, t);
         }},
        {"34",
         [](id self, SEL sel, MonoMethod** cache, id argument, MethodDefReference t) {
             native_to_managed_trampoline_34(self, sel, cache, argument, t);
         }},
    };
    for (const auto& [name, trampoline] : trampolines) {
        for (id argument : {fake_object(0xA0), id(nil)}) {
            SCOPED_TRACE(std::string(name) + (argument ? " object" : " nil"));
            double_bridge::reset();
            void* slot = fake<void>(0xdead);
            script().on_invoke = [&slot](void** arguments) { slot = arguments[0]; };
            MonoMethod* cache = nullptr;
            trampoline(fake_object(0x50), selector("set:"), &cache, argument, token);

            EXPECT_EQ(log().count("mono_runtime_invoke"), 1u) << "nil still invokes";
            if (argument) {
                EXPECT_EQ(looked_up_indexes(), std::vector<uintptr_t>{0});
                EXPECT_EQ(slot, managed_argument(0));
            } else {
                EXPECT_EQ(log().count("bridge_get_parameter_type"), 0u);
                EXPECT_EQ(log().count("bridge_get_managed_peer_of_type"), 0u);
                EXPECT_EQ(slot, nullptr);
            }
        }
    }
}

TEST_F(ArgumentConversionTest, NilArgumentBecomesNullWithoutTypeLookup) {
    for (Policy policy : {Policy::navigation, Policy::new_window}) {
        for (size_t nil_index = 0; nil_index < policy_argument_count; ++nil_index) {
            SCOPED_TRACE(std::string(policy_name(policy)) + " nil at " + std::to_string(nil_index));
            double_bridge::reset();
            capture_policy_slots();
            PolicyArguments arguments = arguments_for(policy);
            arguments[nil_index] = nil;
            MonoMethod* cache = nullptr;
            call_policy(policy, arguments, &cache);

            std::vector<uintptr_t> expected_lookups;
            for (size_t i = 0; i < policy_argument_count; ++i) {
                bool is_name = policy == Policy::new_window && i == 3;
                if (i != nil_index && !is_name) expected_lookups.push_back(i);
            }
            EXPECT_EQ(looked_up_indexes(), expected_lookups);
            EXPECT_EQ(slots[nil_index], nullptr);
            EXPECT_EQ(log().count("mono_runtime_invoke"), 1u);
            EXPECT_EQ(log().count("bridge_process_managed_exception_handle"), 0u);
        }
    }
}

TEST_F(ArgumentConversionTest, FailedConversionLeavesLaterIndexesUnconvertedAndReportsOnce) {
    for (Policy policy : {Policy::navigation, Policy::new_window}) {
        for (int32_t failing = 0; failing < static_cast<int32_t>(policy_argument_count); ++failing) {
            if (policy == Policy::new_window && failing == 3) continue;  // the name never fails
            SCOPED_TRACE(std::string(policy_name(policy)) + " failing at " + std::to_string(failing));
            double_bridge::reset();
            script().failures["bridge_get_managed_peer_of_type"] = 0x5151;
            script().fail_conversion_at = failing;
            MonoMethod* cache = nullptr;
            call_policy(policy, arguments_for(policy), &cache);

            std::vector<uintptr_t> expected_lookups;
            for (int32_t i = 0; i <= failing; ++i) {
                if (!(policy == Policy::new_window && i == 3)) expected_lookups.push_back(i);
            }
            EXPECT_EQ(looked_up_indexes(), expected_lookups);
            EXPECT_EQ(log().count("mono_runtime_invoke"), 0u);
            bool name_reached = policy == Policy::new_window && failing > 3;
            EXPECT_EQ(log().count("mono_string_new"), name_reached ? 1u : 0u);
            EXPECT_EQ(log().count("mono_domain_get"), name_reached ? 1u : 0u);
            ASSERT_EQ(log().count("bridge_process_managed_exception_handle"), 1u);
            EXPECT_EQ(log().names().back(), "bridge_process_managed_exception_handle");
            EXPECT_EQ(log().calls_named("bridge_process_managed_exception_handle")[0]->words[0], 0x5151u);
            EXPECT_EQ(cache, script().method) << "the method stays resolved";
        }
    }
}

TEST_F(ArgumentConversionTest, NewFrameNameBecomesAManagedString) {
    struct NameCase {
        const char* label;
        id name;
        bool makes_string;
        std::string text;
    };
    ScopedPool pool;
    const std::string non_ascii = "Fen\xC3\xAAtre \xE6\x9D\xB1\xE4\xBA\xAC \xF0\x9F\x98\x80";
    const NameCase cases[] = {
        {"nil", nil, false, ""},
        {"empty", @"", true, ""},
        {"ascii", @"_blank", true, "_blank"},
        {"non-ascii", [NSString stringWithUTF8String:non_ascii.c_str()], true, non_ascii},
        {"no text", [[[TextlessName alloc] init] autorelease], false, ""},
    };
    for (const NameCase& name_case : cases) {
        SCOPED_TRACE(name_case.label);
        double_bridge::reset();
        capture_policy_slots();
        script().new_string = fake<MonoString>(0x8888);
        slots[3] = fake<void>(0xdead);
        MonoMethod* cache = nullptr;
        PolicyArguments arguments = arguments_for(Policy::new_window);
        arguments[3] = name_case.name;
        call_policy(Policy::new_window, arguments, &cache);

        EXPECT_EQ(log().count("mono_string_new"), name_case.makes_string ? 1u : 0u);
        if (name_case.makes_string) {
            const auto& made = *log().calls_named("mono_string_new")[0];
            EXPECT_EQ(made.text, name_case.text);
            EXPECT_EQ(made.words[0], word(script().domain));
            EXPECT_EQ(slots[3], script().new_string);
            // The domain is asked for just before the string is made.
            std::vector<std::string> names = log().names();
            auto made_at = std::find(names.begin(), names.end(), "mono_string_new");
            EXPECT_EQ(*(made_at - 1), "mono_domain_get");
        } else {
            EXPECT_EQ(slots[3], nullptr);
        }
        EXPECT_EQ(log().count("mono_domain_get"), name_case.name ? 1u : 0u);
        EXPECT_EQ(log().count("mono_runtime_invoke"), 1u) << "the name never stops the trampoline";
        EXPECT_EQ(log().count("bridge_process_managed_exception_handle"), 0u);
    }
}

TEST_F(ArgumentConversionTest, NullStringFromTheRuntimeIsPassedOn) {
    capture_policy_slots();
    script().new_string = nullptr;
    slots[3] = fake<void>(0xdead);
    MonoMethod* cache = nullptr;
    call_policy(Policy::new_window, arguments_for(Policy::new_window), &cache);
    EXPECT_EQ(slots[3], nullptr);
    EXPECT_EQ(slots[4], managed_argument(4)) << "conversion goes on after a null string";
    EXPECT_EQ(log().count("mono_runtime_invoke"), 1u);
}

TEST_F(ArgumentConversionTest, SecondCallLooksParameterTypesUpAgain) {
    MonoMethod* cache = nullptr;
    call_policy(Policy::navigation, arguments_for(Policy::navigation), &cache);
    call_policy(Policy::navigation, arguments_for(Policy::navigation), &cache);
    EXPECT_EQ(log().count("bridge_method_from_token"), 1u);
    EXPECT_EQ(log().count("bridge_get_parameter_type"), 10u);
}

}  // namespace
