/*
 * Builds property lists byte by byte for the limit tests. Binary objects are encoded as a type
 * marker whose low four bits hold the length, followed by their data. binary_plist lays the
 * objects after the "bplist00" header, records each one's offset in a table, and ends with the
 * trailer. The nested_* helpers build a list of a chosen depth in each format.
 */
#include "plist_bytes.h"

namespace {

std::string big_endian(uint64_t value, size_t size) {
    std::string bytes(size, '\0');
    // Writes the low `size` bytes of the value, most significant first: 0x0102 with size 2 gives
    // 0x01, 0x02.
    for (size_t k = 0; k < size; ++k) bytes[size - 1 - k] = static_cast<char>((value >> (8 * k)) & 0xff);
    return bytes;
}

std::string with_length(unsigned char kind, size_t length) {
    if (length < 15) return std::string(1, static_cast<char>(kind | length));
    // Lengths of 15 and more set the low bits to 0x0f, and a one-byte integer object holding the
    // length follows.
    return std::string(1, static_cast<char>(kind | 0x0f)) + "\x10" + std::string(1, static_cast<char>(length));
}

}  // namespace

std::string binary_plist(const std::vector<std::string>& objects, size_t top) {
    std::string bytes = "bplist00";
    std::string table;
    for (const std::string& object : objects) {
        // Each offset is taken before its object is appended, so the first object sits at 8, just
        // past the header.
        table += big_endian(bytes.size(), 2);
        bytes += object;
    }
    const size_t table_offset = bytes.size();
    bytes += table;
    // Trailer: six unused bytes, 2-byte offsets, 1-byte references, then the object count, the top
    // object and the table offset, each 8 bytes.
    bytes += std::string(6, '\0') + "\x02\x01" + big_endian(objects.size(), 8) + big_endian(top, 8) +
             big_endian(table_offset, 8);
    return bytes;
}

std::string binary_ascii(const std::string& text) { return with_length(0x50, text.size()) + text; }

std::string binary_utf16(const std::string& text) {
    std::string units;
    // Each ASCII character becomes a big-endian unit: a zero byte, then the character.
    for (char c : text) units += std::string(1, '\0') + c;
    return with_length(0x60, text.size()) + units;
}

std::string binary_array(const std::vector<unsigned char>& references) {
    return with_length(0xA0, references.size()) + std::string(references.begin(), references.end());
}

std::string binary_dict(const std::vector<unsigned char>& keys, const std::vector<unsigned char>& values) {
    return with_length(0xD0, keys.size()) + std::string(keys.begin(), keys.end()) +
           std::string(values.begin(), values.end());
}

std::string nested_xml_plist(size_t depth) {
    std::string arrays;
    for (size_t i = 0; i < depth; ++i) arrays += "<array>";
    for (size_t i = 0; i < depth; ++i) arrays += "</array>";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict><key>K</key>" + arrays +
           "</dict>\n</plist>\n";
}

std::string nested_text_plist(size_t depth) {
    return "{ K = " + std::string(depth, '(') + std::string(depth, ')') + "; }";
}

// Object 0 the dictionary, 1 its key, 2.. the arrays, each holding the next.
std::string nested_binary_plist(size_t depth) {
    std::vector<std::string> objects{binary_dict({1}, {2}), binary_ascii("K")};
    for (size_t i = 0; i < depth; ++i) {
        // Array i refers to object 3 + i, the next array; the last array is empty, which ends the
        // nesting.
        if (i + 1 < depth) objects.push_back(binary_array({static_cast<unsigned char>(3 + i)}));
        else objects.push_back(binary_array({}));
    }
    return binary_plist(objects);
}
