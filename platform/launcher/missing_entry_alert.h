// The failure the user sees when the bundle has no entry assembly.
#pragma once

#include <string>

namespace launcher {

// The alert's title and text.
std::string missing_entry_title(const std::string& application_name);
std::string missing_entry_text(const std::string& entry_name, const std::string& entry_path);

// Logs the text and, when a display can show it, runs a modal alert with one "OK" button.
void report_missing_entry(const std::string& application_name, const std::string& entry_name,
                          const std::string& entry_path);

}  // namespace launcher
