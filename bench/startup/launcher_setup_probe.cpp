// Prints how long the start-up hook takes in a fresh process, in microseconds: its first call
// (class lookups, the application classes' first message, the hand-over's sort), then the mean
// of later calls. Linked like the executable, so that the same classes are there to find.
#include <stdio.h>

#include <chrono>

#include "setup/launcher_setup.h"

namespace {

double microseconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
    const auto first_start = std::chrono::steady_clock::now();
    if (launcher_setup() != 0) return 1;
    const double first = microseconds_since(first_start);

    constexpr int kLaterCalls = 200;
    const auto later_start = std::chrono::steady_clock::now();
    for (int i = 0; i < kLaterCalls; ++i) launcher_setup();
    const double later = microseconds_since(later_start) / kLaterCalls;

    printf("%.3f %.3f\n", first, later);
    return 0;
}
