// Hooks for end-to-end tests, inert unless their environment variable is set:
//   KESTAVO_WEBKIT_OPEN_LOG=<file>   each page load appends "opened <url> <path>" (the path the
//                                    kernel names for the descriptor read) or "nothing <url>"
//   KESTAVO_WEBKIT_LOAD_GATE=<dir>   between a "use" and its load the web view writes the URL to
//                                    <dir>/waiting, then waits (60 s at most) for <dir>/go and
//                                    removes it, so a test can change the file system in between
//                                    (the test removes "waiting" before it writes "go")
#pragma once

#import <Foundation/Foundation.h>

#include <string>

namespace webkit {

void note_page_open(NSURL* url, const std::string* opened_path);
void wait_at_load_gate(NSURL* url);

}  // namespace webkit
