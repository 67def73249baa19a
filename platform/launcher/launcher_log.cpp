#include "launcher_log.h"

#include <stdio.h>
#include <syslog.h>

#include "log_line/log_line.h"

namespace launcher {
namespace {

struct LogTag {
    std::string name = "Kestavo";
    std::string escaped = "Kestavo";  // the system log keeps a pointer to this one
    bool system_log_open = false;
};

LogTag& log_tag() {
    static LogTag tag;
    return tag;
}

// The system log puts the tag in front of every record itself.
void open_system_log(LogTag& tag) {
    openlog(tag.escaped.c_str(), 0, LOG_USER);
    tag.system_log_open = true;
}

}  // namespace

void set_log_tag(const std::string& tag) {
    if (tag.empty()) return;
    LogTag& current = log_tag();
    current.name = tag;
    current.escaped = log_line::escaped(tag);
    open_system_log(current);
}

void log_message(const std::string& text) {
    LogTag& tag = log_tag();
    if (!tag.system_log_open) open_system_log(tag);
    syslog(LOG_ERR, "%s", log_line::escaped(text).c_str());
    const std::string line = log_line::escaped(tag.name + ": " + text) + "\n";
    fputs(line.c_str(), stderr);
    fflush(stderr);
}

}  // namespace launcher
