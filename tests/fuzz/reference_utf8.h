// Well-formed UTF-8 written from the table of well-formed byte sequences, independently of the
// decoders the fuzz targets check.
#pragma once

#include <stddef.h>

// Length of the well-formed sequence at `bytes` (NUL counts as one byte), or 0. Each row lists the
// allowed range of every byte of one kind of sequence.
inline size_t reference_utf8_length(const unsigned char* bytes, size_t available) {
    struct Range {
        unsigned char low, high;
    };
    static const struct {
        size_t length;
        Range ranges[4];
    } kForms[] = {
        {1, {{0x00, 0x7F}}},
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
