// Writes the application's interface file: a GNUstep .gorm wrapper whose objects.gorm is an
// NSArchiver archive of a GSNibContainer. It holds the window, of class MainWindow (an NSWindow
// subclass), with a WebView filling its content view; the window's MainWebView outlet points at
// the web view, and the file's owner (the window controller) gets the window through "window".
// Under the name "NSMenu" it holds the application's main menu, which loading the file makes
// the application's: Close Window and Quit with the toolkit's standard keys (Command-w and
// Command-q; GNUstep's Command key is Alt unless the user's defaults say otherwise).
// The application's classes live in the application; here MainWindow is an empty stand-in
// subclass, so that the archive names it and records the class chain exactly as its own would.
//
// Usage: make_interface_file <output directory ending in .gorm>

#import <AppKit/AppKit.h>
#import <GNUstepGUI/GSGormLoading.h>
#import <GNUstepGUI/GSNibLoading.h>
#import <WebKit/WebView.h>

#include "gorm_file.h"

#include <cstdio>
#include <cstdlib>

namespace {

const NSRect content_rect = {{100, 100}, {1024, 768}};
const NSUInteger window_style =
    NSTitledWindowMask | NSClosableWindowMask | NSMiniaturizableWindowMask | NSResizableWindowMask;

void fail(NSException* exception) {
  std::fprintf(stderr, "make_interface_file: %s: %s\n", [[exception name] UTF8String],
               [[exception reason] UTF8String]);
  std::exit(1);
}

Class stand_in_subclass(const char* name, Class superclass) {
  Class existing = objc_getClass(name);
  if (existing != Nil) return existing;
  Class made = objc_allocateClassPair(superclass, name, 0);
  objc_registerClassPair(made);
  return made;
}

// Items send their actions along the responder chain (no target): Quit reaches the application
// object's terminate:, Close Window the key window's performClose:. They never show a state, so
// they keep no state images: an archived image is looked up by name when the file is loaded, and
// the toolkit finds its check mark and dash only after trying each name against every image type
// in every library directory (some 4 800 readlink calls per image, a tenth of a second).
void add_item(NSMenu* menu, NSString* title, SEL action, NSString* key) {
  NSMenuItem* item = (NSMenuItem*)[menu addItemWithTitle:title action:action keyEquivalent:key];
  [item setOnStateImage:nil];
  [item setMixedStateImage:nil];
}

NSMenu* main_menu() {
  NSMenu* menu = [[[NSMenu alloc] initWithTitle:@"Kestavo"] autorelease];
  add_item(menu, @"Close Window", @selector(performClose:), @"w");
  add_item(menu, @"Quit", @selector(terminate:), @"q");
  return menu;
}

GSNibContainer* interface_container() {
  Class window_class = stand_in_subclass("MainWindow", [NSWindow class]);
  NSWindow* window = [[[window_class alloc] initWithContentRect:content_rect
                                                      styleMask:window_style
                                                        backing:NSBackingStoreBuffered
                                                          defer:YES] autorelease];
  [window setTitle:@"Kestavo"];
  [window setReleasedWhenClosed:NO];  // the controller owns the window
  NSView* content = [window contentView];
  WebView* webView = [[[WebView alloc] initWithFrame:[content bounds]] autorelease];
  [webView setAutoresizingMask:NSViewWidthSizable | NSViewHeightSizable];
  [content addSubview:webView];

  GSNibContainer* container = [[[GSNibContainer alloc] init] autorelease];
  [[container nameTable] setObject:window forKey:@"MainWindow"];
  [[container nameTable] setObject:webView forKey:@"MainWebView"];
  [[container nameTable] setObject:main_menu() forKey:@"NSMenu"];
  [[container topLevelObjects] addObject:window];
  [[container connections] addObject:gorm_outlet(@"MainWindow", @"MainWebView", @"MainWebView")];
  [[container connections] addObject:gorm_outlet(@"NSOwner", @"window", @"MainWindow")];

  return container;
}

}  // namespace

int main(int argc, char** argv) {
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  if (argc != 2 || ![[[NSString stringWithUTF8String:argv[1]] pathExtension] isEqualToString:@"gorm"]) {
    std::fprintf(stderr, "usage: make_interface_file <output directory ending in .gorm>\n");
    return 2;
  }
  NSString* output = [NSString stringWithUTF8String:argv[1]];
  [[NSUserDefaults standardUserDefaults]
      registerDefaults:[NSDictionary dictionaryWithObject:@"NO" forKey:@"GSX11HandlesWindowDecorations"]];
  [NSApplication sharedApplication];
  NSSetUncaughtExceptionHandler(fail);  // AppKit's own handler would wait on a modal panel

  const int status = write_gorm_file("make_interface_file", output, interface_container());
  [pool release];
  return status;
}
