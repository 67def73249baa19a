// Writes the interface file of the toolkit-alone start-up baseline: a .gorm wrapper like the
// application's, whose window (a plain NSWindow of the same size and style) holds a text view in
// a scroll view filling its content view, and whose owner gets the window through "window".
//
// Usage: bench_make_toolkit_interface <output directory ending in .gorm>
#import <AppKit/AppKit.h>
#import <GNUstepGUI/GSGormLoading.h>
#import <GNUstepGUI/GSNibLoading.h>

#include "gorm_file.h"

#include <cstdio>

namespace {

GSNibContainer* interface_container() {
  NSWindow* window = [[[NSWindow alloc]
      initWithContentRect:NSMakeRect(100, 100, 1024, 768)
                styleMask:NSTitledWindowMask | NSClosableWindowMask | NSMiniaturizableWindowMask |
                          NSResizableWindowMask
                  backing:NSBackingStoreBuffered
                    defer:YES] autorelease];
  [window setTitle:@"Toolkit"];
  [window setReleasedWhenClosed:NO];
  NSView* content = [window contentView];
  NSScrollView* scroll = [[[NSScrollView alloc] initWithFrame:[content bounds]] autorelease];
  [scroll setHasVerticalScroller:YES];
  [scroll setAutoresizingMask:NSViewWidthSizable | NSViewHeightSizable];
  NSSize size = [scroll contentSize];
  NSTextView* text = [[[NSTextView alloc] initWithFrame:NSMakeRect(0, 0, size.width, size.height)] autorelease];
  [text setEditable:NO];
  [text setSelectable:YES];
  [text setVerticallyResizable:YES];
  [text setHorizontallyResizable:NO];
  [text setAutoresizingMask:NSViewWidthSizable];
  [[text textContainer] setWidthTracksTextView:YES];
  [scroll setDocumentView:text];
  [content addSubview:scroll];

  GSNibContainer* container = [[[GSNibContainer alloc] init] autorelease];
  [[container nameTable] setObject:window forKey:@"Window"];
  [[container topLevelObjects] addObject:window];
  [[container connections] addObject:gorm_outlet(@"NSOwner", @"window", @"Window")];
  return container;
}

}  // namespace

int main(int argc, char** argv) {
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  if (argc != 2 || ![[[NSString stringWithUTF8String:argv[1]] pathExtension] isEqualToString:@"gorm"]) {
    std::fprintf(stderr, "usage: bench_make_toolkit_interface <output directory ending in .gorm>\n");
    return 2;
  }
  NSString* output = [NSString stringWithUTF8String:argv[1]];
  [NSApplication sharedApplication];
  const int status = write_gorm_file("bench_make_toolkit_interface", output, interface_container());
  [pool release];
  return status;
}
