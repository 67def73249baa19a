#include "log_line/log_line.h"

#include <cstdint>

namespace log_line {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

void append_byte(std::string& out, unsigned char byte) {
    const char escape[] = {'\\', 'x', kHexDigits[byte >> 4], kHexDigits[byte & 0xf]};
    out.append(escape, sizeof escape);
}

void append_code_point(std::string& out, uint32_t code) {
    const char escape[] = {'\\', 'u', kHexDigits[(code >> 12) & 0xf], kHexDigits[(code >> 8) & 0xf],
                           kHexDigits[(code >> 4) & 0xf], kHexDigits[code & 0xf]};
    out.append(escape, sizeof escape);
}

// Printable ASCII but the backslash: kept, and copied a run at a time.
bool is_plain(unsigned char byte) { return byte >= 0x20 && byte < 0x7f && byte != '\\'; }

// The code point of a well-formed sequence of `length` bytes.
uint32_t decode(std::string_view sequence, size_t length) {
    // Indexed by sequence length, each mask keeps the lead byte's payload bits; for example, E2 80
    // A8 gives (0x2 << 12) | (0x0 << 6) | 0x28 = 0x2028.
    static const unsigned char kLeadBits[] = {0, 0x7f, 0x1f, 0x0f, 0x07};
    uint32_t code = static_cast<unsigned char>(sequence[0]) & kLeadBits[length];
    for (size_t i = 1; i < length; ++i) code = (code << 6) | (static_cast<unsigned char>(sequence[i]) & 0x3f);
    return code;
}

// Code points that a terminal or a log reader takes as controls or line breaks.
bool is_escaped_code_point(uint32_t code) { return (code >= 0x80 && code <= 0x9f) || code == 0x2028 || code == 0x2029; }

}  // namespace

size_t utf8_sequence_length(std::string_view text) {
    if (text.empty()) return 0;
    const unsigned char lead = static_cast<unsigned char>(text[0]);
    size_t length;
    if (lead < 0x80) return 1;
    if (lead >= 0xc2 && lead <= 0xdf) length = 2;
    else if (lead >= 0xe0 && lead <= 0xef) length = 3;
    else if (lead >= 0xf0 && lead <= 0xf4) length = 4;
    else return 0;  // a continuation byte, an overlong two-byte lead (C0, C1), or past U+10FFFF (F5-FF)
    if (text.size() < length) return 0;
    for (size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xc0) != 0x80) return 0;
    // An E0 or F0 lead can still encode a value below its length's minimum. For example, E0 80 80
    // decodes to 0, which is under 0x800, so it is rejected as overlong; F4 90 80 80 decodes to
    // 0x110000 and is rejected as past U+10FFFF.
    static const uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    const uint32_t code = decode(text, length);
    if (code < kSmallest[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return 0;
    return length;
}

std::string escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        size_t plain = i;
        while (plain < text.size() && is_plain(static_cast<unsigned char>(text[plain]))) ++plain;
        out.append(text, i, plain - i);
        // Stops once the plain run reaches the end; otherwise text[plain] is a byte that needs
        // handling.
        if (plain == text.size()) break;
        i = plain;
        const unsigned char byte = static_cast<unsigned char>(text[i]);
        switch (byte) {
        case '\\': out += "\\\\"; ++i; continue;
        case '\n': out += "\\n"; ++i; continue;
        case '\r': out += "\\r"; ++i; continue;
        case '\t': out += "\\t"; ++i; continue;
        default: break;
        }
        if (byte < 0x80) {  // another C0 control, or DEL
            append_byte(out, byte);
            ++i;
            continue;
        }
        const size_t length = utf8_sequence_length(text.substr(i));
        if (length == 0) {
            append_byte(out, byte);
            ++i;
            continue;
        }
        const uint32_t code = decode(text.substr(i), length);
        if (is_escaped_code_point(code)) append_code_point(out, code);
        else out.append(text, i, length);
        i += length;
    }
    return out;
}

}  // namespace log_line
