// Launcher diagnostics: every message goes to the system log and to standard error, each as one
// line with its controls escaped (log_line::escaped), so that no value can break it.
#pragma once

#include <string>

namespace launcher {

// The tag that names each message; the program's base name once it is known.
void set_log_tag(const std::string& tag);

void log_message(const std::string& text);

}  // namespace launcher
