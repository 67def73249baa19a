// The token reference an exported method hands its trampoline, read from exported_methods.def
// at compile time: the value has one home, and a method missing from the list does not build.
#pragma once

#include <stdint.h>

#include "bridge/bridge.h"

namespace shell {

struct ExportedMethodToken {
    const char* objc_class;
    const char* selector;
    MethodDefReference token;
};

inline constexpr ExportedMethodToken exported_method_tokens[] = {
#define EXPORTED_METHOD(objc_class, selector, type_encoding, trampoline_number, token_reference) \
    {objc_class, selector, MethodDefReference{token_reference}},
#include "exported_methods.def"
};

constexpr bool same_text(const char* a, const char* b) {
    while (*a != '\0' && *a == *b) ++a, ++b;
    return *a == *b;
}

// Never defined: the lookup runs at compile time only, where a call to this non-constexpr
// function is an error that names it.
uint32_t exported_method_is_not_in_exported_methods_def();

// For a constexpr variable only: `constexpr MethodDefReference token = exported_method_token(...)`.
constexpr MethodDefReference exported_method_token(const char* objc_class, const char* selector) {
    for (const ExportedMethodToken& row : exported_method_tokens) {
        if (same_text(row.objc_class, objc_class) && same_text(row.selector, selector)) return row.token;
    }
    return MethodDefReference{exported_method_is_not_in_exported_methods_def()};
}

}  // namespace shell

