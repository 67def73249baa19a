// The escaping of a log line, case by case: the same table as the managed log's test.
#include <gtest/gtest.h>

#include <string>

#include "log_line/log_line.h"

namespace {

// One row of the escaping table: the name appears in the failure trace, and expected is the exact
// output of escaped for text.
struct EscapeCase {
    const char* name;
    std::string text;
    std::string expected;
};

TEST(LogLine, EscapesEachKindOfByte) {
    using namespace std::string_literals;
    const EscapeCase cases[] = {
        {"empty", "", ""},
        {"printable ASCII is kept", " !\"#az~ 09:'/", " !\"#az~ 09:'/"},
        {"backslash is doubled", "a\\b", "a\\\\b"},
        {"an escape's text read literally stays apart", "\\n\\x00", "\\\\n\\\\x00"},
        {"newline", "one\ntwo", "one\\ntwo"},
        {"carriage return", "one\rtwo", "one\\rtwo"},
        {"tab", "one\ttwo", "one\\ttwo"},
        {"CR LF", "end\r\n", "end\\r\\n"},
        {"NUL", "a\0b"s, "a\\x00b"},
        {"first C0 controls", "\x01\x02", "\\x01\\x02"},
        {"terminal escape sequence", "\x1b[31mred\x1b[0m", "\\x1b[31mred\\x1b[0m"},
        {"bell, backspace, form feed, vertical tab", "\a\b\f\v", "\\x07\\x08\\x0c\\x0b"},
        {"last C0 control", "\x1f", "\\x1f"},
        {"DEL", "\x7f", "\\x7f"},
        {"two-byte UTF-8 is kept", "caf\xc3\xa9", "caf\xc3\xa9"},
        {"three-byte UTF-8 is kept", "\xe2\x9c\x93 \xe6\x97\xa5", "\xe2\x9c\x93 \xe6\x97\xa5"},
        {"four-byte UTF-8 is kept", "\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},
        {"U+10FFFF is kept", "\xf4\x8f\xbf\xbf", "\xf4\x8f\xbf\xbf"},
        {"U+0080, the first C1 control", "\xc2\x80", "\\u0080"},
        {"U+0085 next line", "a\xc2\x85z", "a\\u0085z"},
        {"U+009B control sequence introducer", "\xc2\x9b" "31m", "\\u009b31m"},
        {"U+009F, the last C1 control", "\xc2\x9f", "\\u009f"},
        {"U+00A0 after the C1 controls is kept", "\xc2\xa0", "\xc2\xa0"},
        {"U+2028 line separator", "a\xe2\x80\xa8z", "a\\u2028z"},
        {"U+2029 paragraph separator", "a\xe2\x80\xa9z", "a\\u2029z"},
        {"U+2027 and U+202A beside them are kept", "\xe2\x80\xa7\xe2\x80\xaa", "\xe2\x80\xa7\xe2\x80\xaa"},
        {"Latin-1 byte", "caf\xe9", "caf\\xe9"},
        {"byte FF", "\xff\xfe", "\\xff\\xfe"},
        {"lone continuation byte", "\x80", "\\x80"},
        {"a raw 0x85 is a byte, not U+0085", "\x85", "\\x85"},
        {"sequence cut short by the end", "ab\xc3", "ab\\xc3"},
        {"sequence cut short by ASCII", "\xe2\x82" "A", "\\xe2\\x82A"},
        {"sequence cut short by a newline", "\xc3\n", "\\xc3\\n"},
        {"sequence cut short by another lead byte", "\xe2\xc3\xa9", "\\xe2\xc3\xa9"},
        {"overlong two-byte form", "\xc0\xaf", "\\xc0\\xaf"},
        {"overlong three-byte form", "\xe0\x80\xaf", "\\xe0\\x80\\xaf"},
        {"overlong four-byte form", "\xf0\x8f\xbf\xbf", "\\xf0\\x8f\\xbf\\xbf"},
        {"surrogate U+D800", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
        {"past U+10FFFF", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
        {"five-byte form", "\xf8\x88\x80\x80\x80", "\\xf8\\x88\\x80\\x80\\x80"},
        {"a whole line", "Kestavo: the value of 'CFBundleName' ('Pro\nbe\x1b') is\tshown",
         "Kestavo: the value of 'CFBundleName' ('Pro\\nbe\\x1b') is\\tshown"},
    };
    for (const EscapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // SCOPED_TRACE adds the case name to any failure, since the loop reports every case from
        // the same line.
        EXPECT_EQ(log_line::escaped(c.text), c.expected);
    }
}

// utf8_sequence_length gives the byte length of the well-formed sequence at the start of the text,
// or 0 when there is none.
TEST(LogLine, MeasuresWellFormedSequences) {
    using namespace std::string_literals;
    // Any ASCII byte, NUL and DEL included, counts as 1, and only the first sequence is measured,
    // so "\xc3\xa9tail" gives 2. Overlong forms (C1 BF, E0 9F BF, F0 8F BF BF), surrogates, values
    // past U+10FFFF, lead bytes F5 and FF, lone continuations and truncated sequences all give 0.
    const std::pair<std::string, size_t> cases[] = {
        {"", 0},           {"a", 1},          {"\0"s, 1},        {"\x7f", 1},
        {"\xc2\x80", 2},   {"\xdf\xbf", 2},   {"\xc1\xbf", 0},   {"\xc2", 0},
        {"\xc2\x7f", 0},   {"\xc2\xc0", 0},   {"\x80", 0},       {"\xbf", 0},
        {"\xe0\xa0\x80", 3}, {"\xe0\x9f\xbf", 0}, {"\xed\x9f\xbf", 3}, {"\xed\xa0\x80", 0},
        {"\xee\x80\x80", 3}, {"\xef\xbf\xbf", 3}, {"\xe1\x80", 0},
        {"\xf0\x90\x80\x80", 4}, {"\xf0\x8f\xbf\xbf", 0}, {"\xf4\x8f\xbf\xbf", 4}, {"\xf4\x90\x80\x80", 0},
        {"\xf5\x80\x80\x80", 0}, {"\xff", 0},  {"\xc3\xa9tail", 2},
    };
    for (const auto& [text, length] : cases)
        EXPECT_EQ(log_line::utf8_sequence_length(text), length) << testing::PrintToString(text);
}

// A value is often a piece of a longer text: nothing past its end is read.
TEST(LogLine, ReadsNothingPastTheValue) {
    // The view covers only "a\xc3", although the literal's next byte, \xa9, would complete the
    // sequence in memory.
    const std::string_view cut_in_a_sequence("a\xc3\xa9", 2);
    // substr(1) is the lone lead byte, so a result of 0 shows the byte past the view was not read.
    EXPECT_EQ(log_line::utf8_sequence_length(cut_in_a_sequence.substr(1)), 0u);
    // The cut lead byte is escaped as \xc3 rather than being joined with the byte beyond the view.
    EXPECT_EQ(log_line::escaped(cut_in_a_sequence), "a\\xc3");
}

}  // namespace
