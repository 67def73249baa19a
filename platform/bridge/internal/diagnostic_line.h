// The bridge's few lines on standard error: each one line, its values escaped (log_line).
#pragma once

#include <string>

namespace bridge {

// Writes `text` as one line on standard error and flushes it.
void write_diagnostic_line(const std::string& text);

}  // namespace bridge
