// Main of the tests that need AppKit: an application object on the display named by DISPLAY.
#import <AppKit/AppKit.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

// AppKit's own handler would wait on a modal panel; a test must fail instead.
void fail_on_exception(NSException* exception) {
  std::fprintf(stderr, "uncaught %s: %s\n", [[exception name] UTF8String], [[exception reason] UTF8String]);
  std::abort();
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();  // listing needs no display
  if (std::getenv("DISPLAY") == nullptr) {
    std::fprintf(stderr, "these tests need an X display: start Xvfb and set DISPLAY\n");
    return 1;
  }
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  [[NSUserDefaults standardUserDefaults]
      registerDefaults:[NSDictionary dictionaryWithObject:@"NO" forKey:@"GSX11HandlesWindowDecorations"]];
  [NSApplication sharedApplication];
  NSSetUncaughtExceptionHandler(fail_on_exception);
  int result = RUN_ALL_TESTS();
  [pool release];
  return result;
}
