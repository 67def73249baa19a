// "config" and "machine.config" bytes: the launcher's UTF-8 check against an independent decoder
// written from the table of well-formed byte sequences.
#include <string_view>

#include "fuzz_target.h"
#include "reference_utf8.h"
#include "text_file.h"

namespace {

bool reference_is_utf8_text(const unsigned char* bytes, size_t size) {
    size_t i = 0;
    while (i < size) {
        const size_t length = reference_utf8_length(bytes + i, size - i);
        if (length == 0 || bytes[i] == 0) return false;
        i += length;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const bool accepted = launcher::is_utf8_text(std::string_view(reinterpret_cast<const char*>(data), size));
    FUZZ_CHECK(accepted == reference_is_utf8_text(data, size), "agrees with the reference decoder");
    return 0;
}
