// One event, one line: the escaping every native log sink applies, once, to the whole text of a
// line it writes, so that no value can end the line early or reach a terminal as a control.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace log_line {

// `text` with these spelt out (hex digits lowercase), everything else kept as it is:
//   \                                    \\                      (so that the escaping reads back)
//   newline, carriage return, tab        \n  \r  \t
//   the other C0 controls, and DEL       \xHH
//   C1 controls U+0080-U+009F, U+2028 (line separator), U+2029 (paragraph separator)   \uHHHH
//   a byte that is not part of well-formed UTF-8                                         \xHH
std::string escaped(std::string_view text);

// The length (1 to 4) of the well-formed UTF-8 sequence that `text` starts with, or 0 when it
// starts with none (empty, a stray continuation byte, a truncated, overlong or surrogate sequence,
// or a code point past U+10FFFF). NUL counts as a sequence of one byte.
size_t utf8_sequence_length(std::string_view text);

}  // namespace log_line
