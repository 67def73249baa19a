// Property lists built byte by byte, in the three formats, for the tests of their limits.
#pragma once

#include <string>
#include <vector>

// A binary property list ("bplist00") of the given encoded objects, 1-byte references, 2-byte
// offsets, with `top` as its top object.
std::string binary_plist(const std::vector<std::string>& objects, size_t top = 0);

// Encoded binary objects.
std::string binary_ascii(const std::string& text);
// A UTF-16 string object of ASCII `text`: the same string as binary_ascii(text) would be.
std::string binary_utf16(const std::string& text);
std::string binary_array(const std::vector<unsigned char>& references);
std::string binary_dict(const std::vector<unsigned char>& keys, const std::vector<unsigned char>& values);

// A dictionary whose "K" holds arrays nested `depth` deep, in each format.
std::string nested_xml_plist(size_t depth);
std::string nested_text_plist(size_t depth);
std::string nested_binary_plist(size_t depth);
