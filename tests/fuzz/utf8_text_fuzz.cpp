// "config" and "machine.config" bytes: the launcher's UTF-8 check against an independent decoder
// written from the table of well-formed byte sequences.
#include <string_view>

#include "fuzz_target.h"
#include "text_file.h"

namespace {

struct Range {
    unsigned char low, high;
};

// Length of the well-formed sequence at `bytes`, or 0. Each row lists the allowed range of
// every byte of one kind of sequence.
size_t well_formed_length(const unsigned char* bytes, size_t available) {
    static const struct {
        size_t length;
        Range ranges[4];
    } kForms[] = {
        {1, {{0x01, 0x7F}}},
        {2, {{0xC2, 0xDF}, {0x80, 0xBF}}},
        {3, {{0xE0, 0xE0}, {0xA0, 0xBF}, {0x80, 0xBF}}},
        {3, {{0xE1, 0xEC}, {0x80, 0xBF}, {0x80, 0xBF}}},
        {3, {{0xED, 0xED}, {0x80, 0x9F}, {0x80, 0xBF}}},
        {3, {{0xEE, 0xEF}, {0x80, 0xBF}, {0x80, 0xBF}}},
        {4, {{0xF0, 0xF0}, {0x90, 0xBF}, {0x80, 0xBF}, {0x80, 0xBF}}},
        {4, {{0xF1, 0xF3}, {0x80, 0xBF}, {0x80, 0xBF}, {0x80, 0xBF}}},
        {4, {{0xF4, 0xF4}, {0x80, 0x8F}, {0x80, 0xBF}, {0x80, 0xBF}}},
    };
    for (const auto& form : kForms) {
        if (form.length > available) continue;
        bool fits = true;
        for (size_t k = 0; k < form.length && fits; ++k) {
            fits = bytes[k] >= form.ranges[k].low && bytes[k] <= form.ranges[k].high;
        }
        if (fits) return form.length;
    }
    return 0;
}

bool reference_is_utf8_text(const unsigned char* bytes, size_t size) {
    size_t i = 0;
    while (i < size) {
        const size_t length = well_formed_length(bytes + i, size - i);
        if (length == 0) return false;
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
