#include "launcher_log.h"

#include <stdio.h>
#include <syslog.h>

namespace launcher {
namespace {

std::string& log_tag() {
    static std::string tag = "Kestavo";
    return tag;
}

}  // namespace

void set_log_tag(const std::string& tag) {
    if (!tag.empty()) log_tag() = tag;
}

void log_message(const std::string& text) {
    syslog(LOG_ERR, "%s: %s", log_tag().c_str(), text.c_str());
    fprintf(stderr, "%s: %s\n", log_tag().c_str(), text.c_str());
    fflush(stderr);
}

}  // namespace launcher
