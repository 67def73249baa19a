// The start-up baseline for the window a user sees: the toolkit alone, no runtime. At launch
// completion a window controller loads an interface file with a text view, puts a page's text
// into it and shows the window, as the application does with its own interface file and page.
// Under the start-up trace (see platform/startup_trace) the process ends once the text is drawn.
// The interface file and the page are built in: AppKit takes command-line arguments for files
// to open.
#import <AppKit/AppKit.h>

#include <stdio.h>

#include "startup_trace/startup_trace.h"

@interface ToolkitWindowDelegate : NSObject {
  NSString* _interfaceFile;
  NSString* _pageFile;
  NSWindowController* _controller;
}
- (id)initWithInterfaceFile:(NSString*)interfaceFile pageFile:(NSString*)pageFile;
@end

@implementation ToolkitWindowDelegate
- (id)initWithInterfaceFile:(NSString*)interfaceFile pageFile:(NSString*)pageFile {
  if ((self = [super init])) {
    _interfaceFile = [interfaceFile copy];
    _pageFile = [pageFile copy];
  }
  return self;
}

// The first text view under a view, depth first.
static NSTextView* find_text_view(NSView* view) {
  if ([view isKindOfClass:[NSTextView class]]) return (NSTextView*)view;
  NSArray* subviews = [view subviews];
  for (NSUInteger i = 0; i < [subviews count]; ++i) {
    NSTextView* found = find_text_view([subviews objectAtIndex:i]);
    if (found != nil) return found;
  }
  return nil;
}

- (void)applicationDidFinishLaunching:(NSNotification*)notification {
  (void)notification;
  _controller = [NSWindowController alloc];
  _controller = [_controller initWithWindowNibPath:_interfaceFile owner:_controller];
  NSWindow* window = [_controller window];
  NSTextView* text = find_text_view([window contentView]);
  NSString* page = [NSString stringWithContentsOfFile:_pageFile encoding:NSUTF8StringEncoding error:NULL];
  if (window == nil || text == nil || page == nil) {
    fprintf(stderr, "bench_toolkit_window: no window, text view or page\n");
    exit(1);
  }
  [[text textStorage] setAttributedString:[[[NSAttributedString alloc] initWithString:page] autorelease]];
  [text scrollRangeToVisible:NSMakeRange(0, 0)];
  startup_trace_mark("page-content-set");
  [_controller showWindow:nil];
}
@end

// AppKit's own handler would wait on a modal panel.
static void fail(NSException* exception) {
  fprintf(stderr, "bench_toolkit_window: %s: %s\n", [[exception name] UTF8String], [[exception reason] UTF8String]);
  exit(1);
}

int main() {
  startup_trace_mark("main");
  [[NSAutoreleasePool alloc] init];  // lives as long as the process
  startup_trace_watch_toolkit();
  [[NSUserDefaults standardUserDefaults]
      registerDefaults:[NSDictionary dictionaryWithObject:@"NO" forKey:@"GSX11HandlesWindowDecorations"]];
  NSApplication* application = [NSApplication sharedApplication];
  NSSetUncaughtExceptionHandler(fail);
  [application setDelegate:[[ToolkitWindowDelegate alloc]
                               initWithInterfaceFile:@KESTAVO_TOOLKIT_INTERFACE
                                            pageFile:@KESTAVO_START_PAGE]];
  [application run];
  return 0;
}
