// A start-up hook that installs handlers for the crash signals before the runtime installs its
// own: each one says which signal reached it and ends the process with 100 + the signal number.
#include <signal.h>
#include <string.h>
#include <unistd.h>

#include <initializer_list>

#include "setup/launcher_setup.h"

namespace {

void record(int signal_number) {
    char text[] = "recorded signal 00\n";
    text[16] = static_cast<char>('0' + signal_number / 10);
    text[17] = static_cast<char>('0' + signal_number % 10);
    ssize_t ignored = write(STDERR_FILENO, text, sizeof text - 1);
    (void)ignored;
    _exit(100 + signal_number);
}

}  // namespace

extern "C" int32_t launcher_setup(void) {
    struct sigaction action;
    memset(&action, 0, sizeof action);
    action.sa_handler = record;
    sigemptyset(&action.sa_mask);
    for (int signal_number : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT}) sigaction(signal_number, &action, nullptr);
    return 0;
}
