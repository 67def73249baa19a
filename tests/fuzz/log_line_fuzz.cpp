// Log lines: whatever the bytes, the escaped line holds no control character, line break or
// ill-formed UTF-8, reads back to exactly the bytes given, and escapes nothing it could keep.
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_target.h"
#include "log_line/log_line.h"
#include "reference_utf8.h"

namespace {

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;  // uppercase digits are not the escaping's
}

// The value of `count` lowercase hex digits at `at`, or -1.
long hex_at(const std::string& text, size_t at, size_t count) {
    if (at + count > text.size()) return -1;
    long value = 0;
    for (size_t i = 0; i < count; ++i) {
        const int digit = hex_value(text[at + i]);
        if (digit < 0) return -1;
        value = value * 16 + digit;
    }
    return value;
}

bool is_spelt_code_point(long code) { return (code >= 0x80 && code <= 0x9f) || code == 0x2028 || code == 0x2029; }

void append_utf8(std::string& out, long code) {
    if (code < 0x800) {
        out += static_cast<char>(0xc0 | (code >> 6));
    } else {
        out += static_cast<char>(0xe0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
    }
    out += static_cast<char>(0x80 | (code & 0x3f));
}

// Which bytes of `text` belong to a well-formed sequence, read from the start as a decoder does.
std::vector<bool> well_formed_bytes(const std::string& text) {
    std::vector<bool> well_formed(text.size(), false);
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    for (size_t i = 0; i < text.size();) {
        const size_t length = reference_utf8_length(bytes + i, text.size() - i);
        for (size_t k = 0; k < length; ++k) well_formed[i + k] = true;
        i += length == 0 ? 1 : length;
    }
    return well_formed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string line = log_line::escaped(input);
    const auto* bytes = reinterpret_cast<const unsigned char*>(line.data());

    // One line, nothing a terminal acts on: no C0 control, DEL, C1 control or Unicode line break.
    for (size_t i = 0; i < line.size();) {
        FUZZ_CHECK(bytes[i] >= 0x20 && bytes[i] != 0x7f, "no C0 control or DEL");
        const size_t length = reference_utf8_length(bytes + i, line.size() - i);
        FUZZ_CHECK(length != 0, "well-formed UTF-8");
        FUZZ_CHECK(!(length == 2 && bytes[i] == 0xc2 && bytes[i + 1] <= 0x9f), "no C1 control");
        FUZZ_CHECK(!(length == 3 && bytes[i] == 0xe2 && bytes[i + 1] == 0x80 && (bytes[i + 2] == 0xa8 || bytes[i + 2] == 0xa9)),
                   "no line or paragraph separator");
        i += length;
    }

    // Read back; note which input bytes came escaped as \xHH.
    const std::vector<bool> well_formed = well_formed_bytes(input);
    std::string read_back;
    for (size_t i = 0; i < line.size();) {
        if (line[i] != '\\') {
            const size_t at = read_back.size();
            read_back += line[i++];
            FUZZ_CHECK(at < input.size() && (static_cast<unsigned char>(input[at]) < 0x80 || well_formed[at]),
                       "a byte kept raw is ASCII or part of well-formed UTF-8");
            continue;
        }
        FUZZ_CHECK(i + 1 < line.size(), "no backslash ends the line alone");
        const char kind = line[i + 1];
        if (kind == '\\' || kind == 'n' || kind == 'r' || kind == 't') {
            read_back += kind == 'n' ? '\n' : kind == 'r' ? '\r' : kind == 't' ? '\t' : '\\';
            i += 2;
        } else if (kind == 'x') {
            const long byte = hex_at(line, i + 2, 2);
            FUZZ_CHECK(byte >= 0, "\\x takes two lowercase hex digits");
            const size_t at = read_back.size();
            FUZZ_CHECK(at < input.size() && ((byte < 0x20 && byte != '\n' && byte != '\r' && byte != '\t') ||
                                             byte == 0x7f || (byte >= 0x80 && !well_formed[at])),
                       "\\x stands only for a control byte or a byte outside well-formed UTF-8");
            read_back += static_cast<char>(byte);
            i += 4;
        } else if (kind == 'u') {
            const long code = hex_at(line, i + 2, 4);
            FUZZ_CHECK(is_spelt_code_point(code), "\\u stands only for a C1 control or a Unicode line break");
            append_utf8(read_back, code);
            i += 6;
        } else {
            FUZZ_CHECK(false, "every backslash starts a known escape");
        }
    }
    FUZZ_CHECK(read_back == input, "the line reads back to exactly the bytes given");
    return 0;
}
