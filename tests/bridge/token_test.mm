// Token references resolved to managed methods, and parameter types.
#include <gtest/gtest.h>

#include <mono/metadata/class.h>
#include <mono/metadata/debug-helpers.h>

#include "bridge_test_host.h"

namespace bridge_tests {
namespace {

std::string exception_of(uint32_t exception_gchandle) {
    if (exception_gchandle == 0) return "(none)";
    MonoObject* exception = mono_gchandle_get_target(exception_gchandle);
    mono_gchandle_free(exception_gchandle);
    return test_support::MonoHost::describe_exception(exception);
}

int32_t runtime_exception_code(uint32_t exception_gchandle) {
    MonoObject* exception = mono_gchandle_get_target(exception_gchandle);
    MonoClass* klass = mono_object_get_class(exception);
    if (klass != binding_class("Kestavo.Bridging", "RuntimeException")) return -1;
    MonoProperty* code = mono_class_get_property_from_name(klass, "Code");
    MonoObject* boxed = mono_property_get_value(code, exception, nullptr, nullptr);
    return *static_cast<int32_t*>(mono_object_unbox(boxed));
}

TEST(BridgeTokens, AMethodTokenResolvesToItsRuntimeMethod) {
    MonoMethod* expected = fixture_method("UserObject:Touch()");
    const MethodDefReference token = method_reference(kFixturesIndex, mono_method_get_token(expected));
    uint32_t exception_gchandle = 0;
    MonoObject* reflection = bridge_method_from_token(token, &exception_gchandle);
    ASSERT_EQ(exception_gchandle, 0u) << exception_of(exception_gchandle);
    ASSERT_NE(reflection, nullptr);
    EXPECT_EQ(bridge_method_of_reflection(reflection), expected);

    // A method of the binding assembly, through its own index.
    MonoMethod* handler = host().find_method("PlatformBinding", "Foundation.NSObject:InvokeConformsToProtocol(intptr)");
    reflection = bridge_method_from_token(method_reference(kBindingIndex, mono_method_get_token(handler)),
                                          &exception_gchandle);
    ASSERT_EQ(exception_gchandle, 0u) << exception_of(exception_gchandle);
    EXPECT_EQ(bridge_method_of_reflection(reflection), handler);
}

TEST(BridgeTokens, AConstructorTokenResolvesToTheConstructor) {
    MonoMethod* expected = fixture_method("UserObject:.ctor()");
    uint32_t exception_gchandle = 0;
    MonoObject* reflection =
        bridge_method_from_token(method_reference(kFixturesIndex, mono_method_get_token(expected)), &exception_gchandle);
    ASSERT_EQ(exception_gchandle, 0u) << exception_of(exception_gchandle);
    EXPECT_EQ(bridge_method_of_reflection(reflection), expected);
}

TEST(BridgeTokens, UnresolvableTokensRaiseRuntimeExceptions) {
    host();
    struct Case {
        const char* name;
        uint32_t token;
        int32_t code;
    };
    const Case cases[] = {
        {"long form", 0x301u, 8020},
        {"assembly index past the list", (1u << 8) | (8u << 1), 8021},
        {"assembly that cannot be loaded", (1u << 8) | (kMissingAssemblyIndex << 1), 8022},
        {"row past the table", (0xfffffu << 8) | (kFixturesIndex << 1), 8023},
    };
    for (const Case& c : cases) {
        uint32_t exception_gchandle = 0;
        EXPECT_EQ(bridge_method_from_token(MethodDefReference{c.token}, &exception_gchandle), nullptr) << c.name;
        ASSERT_NE(exception_gchandle, 0u) << c.name;
        EXPECT_EQ(runtime_exception_code(exception_gchandle), c.code) << c.name;
        mono_gchandle_free(exception_gchandle);
    }
}

TEST(BridgeParameterTypes, DeclaredTypesByIndex) {
    MonoMethod* method = fixture_method("UserObject:Describe(Foundation.NSObject,string,int)");
    struct Case {
        int32_t index;
        const char* type_name;  // null: no such parameter
    };
    const Case cases[] = {
        {-1, "System.String"}, {0, "Foundation.NSObject"}, {1, "System.String"}, {2, "System.Int32"},
        {3, nullptr},          {-2, nullptr},
    };
    for (const Case& c : cases) {
        MonoType* type = bridge_get_parameter_type(method, c.index);
        if (c.type_name == nullptr) {
            EXPECT_EQ(type, nullptr) << c.index;
            continue;
        }
        ASSERT_NE(type, nullptr) << c.index;
        char* name = mono_type_get_name(type);
        EXPECT_STREQ(name, c.type_name) << c.index;
        mono_free(name);
    }
}

}  // namespace
}  // namespace bridge_tests
