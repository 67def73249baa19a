/*
 * Tests check_plist_limits. It returns an empty string for a list it accepts and otherwise a
 * description of the problem, and it can also hand back each top-level key as a list of its own.
 * The first test runs real XML, text and binary lists, and lists built to pass the size, depth and
 * object limits or to break the format. The second checks which keys come back and in what form.
 */
#include <gtest/gtest.h>

#include "plist_bytes.h"
#include "plist_limits.h"

using launcher::check_plist_limits;

namespace {

// Arrays holding the next one twice: each level doubles the objects built.
std::string doubling_binary_plist(size_t levels) {
    // Object 0 is the dictionary and 1 its key, followed by `levels` arrays and a final string.
    std::vector<std::string> objects{binary_dict({1}, {2}), binary_ascii("K")};
    for (size_t i = 0; i < levels; ++i) {
        unsigned char next = static_cast<unsigned char>(3 + i);
        // The last array's two references go to the leaf string at 3 + levels - 1.
        objects.push_back(binary_array({next, next}));
    }
    objects.push_back(binary_ascii("leaf"));
    return binary_plist(objects);
}

struct LimitCase {
    const char* name;
    std::string bytes;
    const char* problem;  // empty: accepted
};

TEST(PlistLimits, AcceptsRealListsAndRefusesWhatWouldOverwhelmTheParser) {
    // Worked numbers: doubling_binary_plist(15) expands to 32767 arrays and 32768 leaves, 65535
    // objects in all and under 100000, while 17 levels reach 131072 leaves alone. The
    // 8-byte-offsets case overwrites byte 8 + 2 + 2 + 6 = 18: that is the header, one 2-byte
    // string, its 2-byte table entry and six unused trailer bytes, which puts it on the
    // offset-size byte. The 1 MiB case is 7 bytes over 1048576. Markup inside comments, CDATA,
    // strings and data does not count as nesting.
    const LimitCase cases[] = {
        {"XML Info.plist",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
         "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\"><dict><key>A</key>"
         "<string>x &lt; y</string><!-- <array> --><key>B</key><array><true/><integer>1</integer></array>"
         "<![CDATA[ <dict> ]]></dict></plist>",
         ""},
        {"text Info.plist", "// note (\n{ A = \"x ( \\\" {\"; B = (1, <0a0b>, <*I3>, <[YWI=]>); /* ( */ C = a/b; }", ""},
        {"binary Info.plist", binary_plist({binary_dict({1}, {2}), binary_ascii("A"), binary_ascii("x")}), ""},
        {"XML at the depth limit", nested_xml_plist(62), ""},
        {"text at the depth limit", nested_text_plist(63), ""},
        {"binary at the depth limit", nested_binary_plist(64), ""},
        {"binary arrays sharing an object", doubling_binary_plist(15), ""},
        {"XML too deep", nested_xml_plist(63), "nested deeper than 64 levels"},
        {"text too deep", nested_text_plist(64), "nested deeper than 64 levels"},
        {"binary too deep", nested_binary_plist(65), "nested deeper than 64 levels"},
        {"XML very deep", nested_xml_plist(60000), "nested deeper than 64 levels"},
        {"text very deep", nested_text_plist(200000), "nested deeper than 64 levels"},
        {"binary arrays holding each other",
         binary_plist({binary_dict({1}, {2}), binary_ascii("K"), binary_array({3, 3}), binary_array({2, 2})}),
         "contains itself"},
        {"binary array holding itself", binary_plist({binary_array({0})}), "contains itself"},
        {"binary arrays doubling past the object limit", doubling_binary_plist(17), "more than 100000 objects"},
        {"larger than 1 MiB", "<?xml?>" + std::string(1u << 20, ' '), "larger than 1048576 bytes"},
        {"empty", "", "it is empty"},
        {"a single newline", "\n", "it holds nothing but white space or comments"},
        {"white space and a comment", " \t\r\n// nothing\n/* more */ ", "it holds nothing but white space or comments"},
        {"XML after a byte-order mark", "\xef\xbb\xbf<?xml version=\"1.0\"?><plist><dict/></plist>",
         "it starts with a UTF-8 byte-order mark"},
        {"text after a byte-order mark", "\xef\xbb\xbf{ A = b; }", "it starts with a UTF-8 byte-order mark"},
        {"4 KiB of zeros", std::string(4096, '\0'), "not an XML, binary or text property list"},
        {"binary table offset past the end",
         std::string("bplist00\x08\x08", 10) + std::string(6, '\0') + "\x01\x01" + std::string(7, '\0') + "\x01" +
             std::string(14, '\0') + "\xff\xff",
         "trailer does not match"},
        {"binary table of 8-byte offsets", binary_plist({binary_ascii("A")}).replace(8 + 2 + 2 + 6, 1, "\x08"),
         "unsupported table size"},
        {"binary reference to a missing object", binary_plist({binary_array({7})}), "does not exist"},
        {"binary object past the table", binary_plist({"\x5e" "abc"}), "runs past the object data"},
        {"binary unsupported object", binary_plist({std::string(1, '\0')}), "unsupported type"},
        {"XML internal subset", "<?xml?><!DOCTYPE plist [<!ENTITY a \"aa\">]><plist/>", "internal subset"},
        {"XML entity declaration", "<?xml?><!ENTITY a \"aa\"><plist/>", "markup declaration"},
        {"XML unclosed tag", "<?xml?><plist", "not closed"},
        {"text comment hiding the closing '>' of data", "{ A = <0a /* > */ >; }", "other than hexadecimal"},
        {"text unterminated string", "{ A = \"abc; }", "runs to the end"},
        {"text extra after the list", "{ A = b; } (", "follows the property list"},
    };
    // When no problem is expected, the result must be empty; otherwise the expected text only has
    // to appear somewhere in the message.
    for (const LimitCase& c : cases) {
        std::string problem = check_plist_limits(c.bytes);
        if (*c.problem == '\0') {
            EXPECT_EQ(problem, "") << c.name;
        } else {
            EXPECT_NE(problem.find(c.problem), std::string::npos) << c.name << ": '" << problem << "'";
        }
    }
}

// Each key of the top-level dictionary, as a list of its own in the file's format; nested
// dictionaries' keys are not among them.
TEST(PlistLimits, GivesEachTopLevelKeyAsAListOfItsOwn) {
    using namespace std::string_literals;
    // In XML, each key comes back as a string element inside a plist element after this
    // declaration, and an empty <key/> comes back as an empty string.
    const std::string xml_declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    // Keys come back in file order, with duplicates kept and written as in the source: quotes and
    // escapes are kept in text and entities in XML. Keys inside comments or nested dictionaries
    // are left out. The ASCII and UTF-16 encodings of "Key" come back as two separate lists, and a
    // list whose top object is an array yields no keys.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {xml_declaration + "\n<plist version=\"1.0\"><dict><key>A&amp;B</key><string>1</string>"
                           "<!-- <key>C</key> --><key>In</key><dict><key>A&amp;B</key><true/></dict><key/><false/>"
                           "<key>A&amp;B</key><string>2</string></dict></plist>",
         {xml_declaration + "<plist><string>A&amp;B</string></plist>", xml_declaration + "<plist><string>In</string></plist>",
          xml_declaration + "<plist><string></string></plist>", xml_declaration + "<plist><string>A&amp;B</string></plist>"}},
        {"{ A = 1; \"A\" = { A = 2; }; \"a\\040b\" = (A); }", {"A", "\"A\"", "\"a\\040b\""}},
        {binary_plist({binary_dict({1, 2}, {3, 3}), binary_ascii("Key"), binary_utf16("Key"), binary_ascii("v")}),
         {"bplist00\x53Key\x08"s + std::string(6, '\0') + "\x01\x01" + std::string(7, '\0') + "\x01" +
              std::string(8, '\0') + std::string(7, '\0') + "\x0c",
          "bplist00\x63\0K\0e\0y\x08"s + std::string(6, '\0') + "\x01\x01" + std::string(7, '\0') + "\x01" +
              std::string(8, '\0') + std::string(7, '\0') + "\x0f"}},
        {binary_plist({binary_array({1}), binary_ascii("NotAKey")}), {}},
    };
    for (const auto& [list, keys] : cases) {
        std::vector<std::string> found;
        EXPECT_EQ(check_plist_limits(list, {}, &found), "") << list;
        EXPECT_EQ(found, keys) << list;
    }
}

}  // namespace
