#import "test_hooks.h"

#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

namespace webkit {
namespace {

std::string text(NSURL* url) {
  const char* s = url != nil ? [[url absoluteString] UTF8String] : nullptr;
  return s != nullptr ? s : "(no address)";
}

bool write_file(const std::string& path, const std::string& content) {
  std::string partial = path + ".partial";
  FILE* f = fopen(partial.c_str(), "w");
  if (f == nullptr) return false;
  bool written = fputs(content.c_str(), f) >= 0;
  written = fclose(f) == 0 && written;
  return written && rename(partial.c_str(), path.c_str()) == 0;
}

}  // namespace

void note_page_open(NSURL* url, const std::string* opened_path) {
  const char* log = getenv("KESTAVO_WEBKIT_OPEN_LOG");
  if (log == nullptr || *log == '\0') return;
  FILE* f = fopen(log, "a");
  if (f == nullptr) return;
  if (opened_path != nullptr)
    fprintf(f, "opened %s %s\n", text(url).c_str(), opened_path->c_str());
  else
    fprintf(f, "nothing %s\n", text(url).c_str());
  fclose(f);
}

void wait_at_load_gate(NSURL* url) {
  const char* gate = getenv("KESTAVO_WEBKIT_LOAD_GATE");
  if (gate == nullptr || *gate == '\0') return;
  std::string waiting = std::string(gate) + "/waiting";
  std::string go = std::string(gate) + "/go";
  if (!write_file(waiting, text(url) + "\n")) return;
  // The test removes "waiting" before it writes "go"; removing "go" tells it the load goes on.
  for (int i = 0; i < 6000 && access(go.c_str(), F_OK) != 0; ++i) usleep(10000);
  unlink(go.c_str());
}

}  // namespace webkit
