// Turning the main run loop in tests: a bounded number of short turns, never an open-ended wait.
#pragma once

#import <Foundation/Foundation.h>

// Runs one turn of the current run loop.
inline void run_loop_turn() {
  [[NSRunLoop currentRunLoop] runMode:NSDefaultRunLoopMode
                           beforeDate:[NSDate dateWithTimeIntervalSinceNow:0.01]];
}

// Turns the run loop until the condition holds; false when it still does not after many turns.
template <typename Condition>
bool run_loop_until(Condition condition) {
  for (int turn = 0; turn < 500; ++turn) {
    if (condition()) return true;
    NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
    run_loop_turn();
    [pool release];
  }
  return condition();
}
