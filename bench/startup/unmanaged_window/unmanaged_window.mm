// The start-up baseline for the window a user sees: what the application shows, with nothing
// managed. The toolkit and the web view stand-in load the application's own interface file (the
// same window, main menu and view hierarchy) and show the same start page in it, along the
// application's road: at launch completion a window controller owning the file loads it, its
// windowDidLoad gives the web view the page, then the window is shown. Here MainWindow is a
// plain subclass that keeps its outlet; no runtime, no bridge and no policy delegate take part.
// Under the start-up trace (see platform/startup_trace) the process ends once the text is drawn.
// The interface file and the page are built in: AppKit takes command-line arguments for files
// to open.
#import <AppKit/AppKit.h>
#import <WebKit/WebKit.h>

#include <stdio.h>
#include <stdlib.h>

#include "startup_trace/startup_trace.h"

// The class the interface file names for its window.
@interface MainWindow : NSWindow {
  WebView* _mainWebView;
}
- (WebView*)MainWebView;
- (void)setMainWebView:(WebView*)webView;
@end

@implementation MainWindow
- (WebView*)MainWebView { return _mainWebView; }
- (void)setMainWebView:(WebView*)webView { _mainWebView = webView; }  // the window's own subview
@end

@interface ToolkitWindowController : NSWindowController
@end

static void fail(const char* what) {
  fprintf(stderr, "bench_unmanaged_window: %s\n", what);
  exit(1);
}

@implementation ToolkitWindowController
- (void)windowDidLoad {
  id window = [self window];
  WebView* webView = [window isKindOfClass:[MainWindow class]] ? [(MainWindow*)window MainWebView] : nil;
  if (webView == nil) fail("the interface file gave no MainWindow with a web view");
  NSURL* page = [NSURL fileURLWithPath:@KESTAVO_START_PAGE];
  [[webView mainFrame] loadRequest:[NSURLRequest requestWithURL:page]];
  if ([webView mainFrameURL] == nil) fail("the web view did not show the start page");
}
@end

@interface ToolkitWindowDelegate : NSObject {
  ToolkitWindowController* _controller;
}
@end

@implementation ToolkitWindowDelegate
- (void)applicationDidFinishLaunching:(NSNotification*)notification {
  (void)notification;
  _controller = [ToolkitWindowController alloc];
  _controller = [_controller initWithWindowNibPath:@KESTAVO_INTERFACE_FILE owner:_controller];
  if ([_controller window] == nil) fail("the interface file gave no window");
  [_controller showWindow:nil];
}
@end

// AppKit's own handler would wait on a modal panel.
static void fail_on(NSException* exception) {
  fprintf(stderr, "bench_unmanaged_window: %s: %s\n", [[exception name] UTF8String], [[exception reason] UTF8String]);
  exit(1);
}

int main() {
  startup_trace_mark("main");
  [[NSAutoreleasePool alloc] init];  // lives as long as the process
  startup_trace_watch_toolkit();
  [[NSUserDefaults standardUserDefaults]
      registerDefaults:[NSDictionary dictionaryWithObject:@"NO" forKey:@"GSX11HandlesWindowDecorations"]];
  NSApplication* application = [NSApplication sharedApplication];
  NSSetUncaughtExceptionHandler(fail_on);
  [application setDelegate:[[ToolkitWindowDelegate alloc] init]];
  [application run];
  return 0;
}
