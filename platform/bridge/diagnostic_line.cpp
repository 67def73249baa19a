/*
 * Writes the text to stderr as one escaped line and flushes at once.
 */
#include "internal/diagnostic_line.h"

#include <stdio.h>

#include "log_line/log_line.h"

namespace bridge {

void write_diagnostic_line(const std::string& text) {
    const std::string line = log_line::escaped(text) + "\n";
    fputs(line.c_str(), stderr);
    fflush(stderr);
}

}  // namespace bridge
