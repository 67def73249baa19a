// Token references: each kind is its own type, the named constructors pack exactly the words
// the tables hold, and the class records' tokens come from the exported-method list.
#include <stdint.h>

#include <type_traits>

#include "bridge/bridge.h"
#include "classes/exported_method_token.h"

namespace {

static_assert(!std::is_convertible_v<TypeDefReference, MethodDefReference>);
static_assert(!std::is_convertible_v<MethodDefReference, TypeDefReference>);
static_assert(!std::is_convertible_v<uint32_t, MethodDefReference>);
static_assert(!std::is_convertible_v<uint32_t, TypeDefReference>);
static_assert(sizeof(TypeDefReference) == 4 && sizeof(MethodDefReference) == 4, "laid out as the bare word");

// One word, two meanings: Kestavo's TypeDef row 4 (MainWindowController) and its MethodDef
// row 4 (MainWindow's awakeFromNib).
static_assert(TypeDefReference::row_of(7, 0x4).packed == 0x40e);
static_assert(MethodDefReference::row_of(7, 0x4).packed == 0x40e);
static_assert(TypeDefReference::row_of(5, 0x14c).packed == 0x14c0a);     // NSObject
static_assert(MethodDefReference::row_of(5, 0xf6c).packed == 0xf6c0a);   // the conformance handler
static_assert(MethodDefReference::row_of(7, 0x7f0).packed == 0x7f00e);
static_assert(MethodDefReference::row_of(0x7f, 0xffffff).packed == 0xfffffffeu, "the widest index and row");

static_assert(shell::exported_method_token("MainWindow", "awakeFromNib").packed == 0x40e);
static_assert(shell::exported_method_token("MainWindowController", "awakeFromNib").packed == 0xb0e);
static_assert(shell::exported_method_token("AppDelegate", "conformsToProtocol:").packed == 0xf6c0a);
static_assert(shell::exported_method_token("Kestavo_LocalOnlyWebPolicyDelegate", "init").packed == 0x110e);

}  // namespace
