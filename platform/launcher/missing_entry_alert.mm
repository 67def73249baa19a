#include "missing_entry_alert.h"

#include <stdlib.h>

#include <X11/Xlib.h>

#import <AppKit/AppKit.h>

#include "launcher_log.h"

namespace launcher {
namespace {

// GNUstep's GUI aborts the process when it cannot open the display, so look before touching it.
bool display_is_usable() {
    const char* name = getenv("DISPLAY");
    if (name == nullptr || *name == '\0') return false;
    Display* display = XOpenDisplay(name);
    if (display == nullptr) return false;
    XCloseDisplay(display);
    return true;
}

NSString* ns_string(const std::string& text) { return [NSString stringWithUTF8String:text.c_str()]; }

}  // namespace

std::string missing_entry_title(const std::string& application_name) {
    return "Could not launch " + application_name;
}

std::string missing_entry_text(const std::string& entry_name, const std::string& entry_path) {
    return "Could not find the executable '" + entry_name + "'\n\nFull path: " + entry_path;
}

void report_missing_entry(const std::string& application_name, const std::string& entry_name,
                          const std::string& entry_path) {
    std::string text = missing_entry_text(entry_name, entry_path);
    log_message(text);
    if (!display_is_usable()) return;
    [NSApplication sharedApplication];
    NSAlert* alert = [[[NSAlert alloc] init] autorelease];
    [alert setMessageText:ns_string(missing_entry_title(application_name))];
    [alert setInformativeText:ns_string(text)];
    [alert addButtonWithTitle:@"OK"];
    [alert runModal];
}

}  // namespace launcher
