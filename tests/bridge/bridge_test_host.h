// The Mono host of the bridge tests: the private binding and fixture assemblies, and a
// registration table of the fixture classes built from their metadata.
#pragma once

#include <string>

#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>
#include <objc/objc.h>

#include "bridge/bridge.h"
#include "mono_host.h"

namespace bridge_tests {

constexpr uint32_t kBindingIndex = 5;
constexpr uint32_t kMissingAssemblyIndex = 6;  // names an assembly that does not exist
constexpr uint32_t kFixturesIndex = 7;

test_support::MonoHost& host();

// From a metadata token (table in the top byte) and the assembly's index in the table's list.
MethodDefReference method_reference(uint32_t assembly_index, uint32_t metadata_token);
TypeDefReference type_token(MonoClass* klass);

MonoClass* fixture_class(const char* name);  // in namespace BridgeFixtures
MonoClass* binding_class(const char* name_space, const char* name);
MonoMethod* fixture_method(const std::string& description);  // "Type:Method(args)" in BridgeFixtures

// A static probe of BridgeFixtures.Probes; fails the test on a managed exception.
MonoObject* call_probe(const std::string& description, void** args);
std::string string_probe(const std::string& description, void** args);

// The slot's handle word, read without going through getGCHandle.
int32_t raw_slot_word(id user_object);

// A new BridgeUserObject made as the constructor trampoline makes one native-first.
MonoObject* construct_native_first(id instance);

}  // namespace bridge_tests
