#include "bridge_test_host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <mono/metadata/class.h>
#include <mono/metadata/object.h>
#include <objc/runtime.h>

#import "fixture_classes.h"

namespace bridge_tests {
namespace {

const char* const assembly_names[] = {
    "mscorlib", "System.Core", "System", "Mono.Security", "System.Xml", "PlatformBinding", "NoSuchAssembly",
    "BridgeFixtures",
};

std::vector<ClassMapEntry>& class_rows() {
    static std::vector<ClassMapEntry> rows;
    return rows;
}

std::vector<ProtocolWrapperEntry>& protocol_rows() {
    static std::vector<ProtocolWrapperEntry> rows;
    return rows;
}

RegistrationMap test_map;

void add_class_row(const char* objc_name, MonoClass* klass, uint32_t flags) {
    Class native = objc_getClass(objc_name);
    if (native == Nil) {
        fprintf(stderr, "bridge tests: no class %s\n", objc_name);
        abort();
    }
    class_rows().push_back(ClassMapEntry{native, type_token(klass), flags});
}

void hand_over_registration_map() {
    add_class_row("NSObject", binding_class("Foundation", "NSObject"), 0);
    add_class_row("NSString", binding_class("Foundation", "NSString"), 0);
    add_class_row("BridgeUserObject", fixture_class("UserObject"), 3);
    add_class_row("BridgeUserSubObject", fixture_class("UserObject"), 3);
    add_class_row("BridgeUserWithoutHandleConstructor", fixture_class("UserWithoutHandleConstructor"), 3);
    add_class_row("BridgeFrameworkObject", fixture_class("FrameworkObject"), 0);
    protocol_rows() = {
        {type_token(binding_class("WebKit", "IWebPolicyDecisionListener")),
         type_token(binding_class("WebKit", "WebPolicyDecisionListenerWrapper"))},
        {type_token(fixture_class("ITabledProtocol")), type_token(fixture_class("TableWrapper"))},
    };
    std::sort(protocol_rows().begin(), protocol_rows().end(),
              [](const ProtocolWrapperEntry& a, const ProtocolWrapperEntry& b) {
                  return a.protocol_type.packed < b.protocol_type.packed;
              });
    test_map = RegistrationMap{
        assembly_names,
        class_rows().data(),
        nullptr,
        nullptr,
        protocol_rows().data(),
        nullptr,
        nullptr,
        static_cast<int32_t>(sizeof assembly_names / sizeof assembly_names[0]),
        static_cast<int32_t>(class_rows().size()),
        0,
        0,
        static_cast<int32_t>(protocol_rows().size()),
        0,
    };
    bridge_add_registration_map(&test_map, false);
}

}  // namespace

test_support::MonoHost& host() {
    test_support::HostConfig config;
    config.assemblies_dir = BRIDGE_TEST_ASSEMBLIES_DIR;
    config.assemblies = {"PlatformBinding", "BridgeFixtures"};
    config.before_initialize = hand_over_registration_map;
    return test_support::MonoHost::start(config);
}

MethodDefReference method_reference(uint32_t assembly_index, uint32_t metadata_token) {
    return MethodDefReference::row_of(assembly_index, metadata_token & 0xffffffu);
}

TypeDefReference type_token(MonoClass* klass) {
    const char* assembly = mono_image_get_name(mono_class_get_image(klass));
    const uint32_t index = std::string(assembly) == "BridgeFixtures" ? kFixturesIndex : kBindingIndex;
    return TypeDefReference::row_of(index, mono_class_get_type_token(klass) & 0xffffffu);
}

MonoClass* fixture_class(const char* name) {
    return test_support::MonoHost::current().find_class("BridgeFixtures", "BridgeFixtures", name);
}

MonoClass* binding_class(const char* name_space, const char* name) {
    return test_support::MonoHost::current().find_class("PlatformBinding", name_space, name);
}

MonoMethod* fixture_method(const std::string& description) {
    return host().find_method("BridgeFixtures", "BridgeFixtures." + description);
}

MonoObject* call_probe(const std::string& description, void** args) {
    std::string error;
    MonoObject* result = host().invoke_static("BridgeFixtures", "BridgeFixtures.Probes:" + description, args, &error);
    EXPECT_EQ(error, "") << "in " << description;
    return result;
}

std::string string_probe(const std::string& description, void** args) {
    return test_support::MonoHost::to_utf8(call_probe(description, args));
}

int32_t raw_slot_word(id user_object) {
    return static_cast<BridgeUserObject*>(user_object)->__monoObjectGCHandle.gc_handle;
}

MonoObject* construct_native_first(id instance) {
    MonoMethod* constructor = fixture_method("UserObject:.ctor()");
    MonoObject* managed = mono_object_new(mono_domain_get(), mono_method_get_class(constructor));
    bridge_set_native_handle(managed, instance);
    bridge_set_peer_flags(managed, 2);
    std::string error;
    host().invoke(constructor, managed, nullptr, &error);
    EXPECT_EQ(error, "");
    bridge_create_managed_ref(instance, managed, true);
    return managed;
}

}  // namespace bridge_tests
