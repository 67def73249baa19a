// Writes the interface file of the toolkit-alone start-up baseline: a .gorm wrapper like the
// application's, whose window (a plain NSWindow of the same size and style) holds a text view in
// a scroll view filling its content view, and whose owner gets the window through "window".
//
// Usage: bench_make_toolkit_interface <output directory ending in .gorm>
#import <AppKit/AppKit.h>
#import <GNUstepGUI/GSGormLoading.h>
#import <GNUstepGUI/GSNibLoading.h>

#include <cstdio>

namespace {

NSData* interface_archive() {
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
  NSNibOutletConnector* connector = [[[NSNibOutletConnector alloc] init] autorelease];
  [connector setSource:@"NSOwner"];
  [connector setDestination:@"Window"];
  [connector setLabel:@"window"];
  [[container connections] addObject:connector];

  NSMutableData* data = [NSMutableData data];
  NSArchiver* archiver = [[[NSArchiver alloc] initForWritingWithMutableData:data] autorelease];
  [archiver encodeRootObject:container];
  return data;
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
  NSData* archive = interface_archive();
  NSFileManager* files = [NSFileManager defaultManager];
  [files removeItemAtPath:output error:NULL];
  if (![files createDirectoryAtPath:output withIntermediateDirectories:YES attributes:nil error:NULL] ||
      ![archive writeToFile:[output stringByAppendingPathComponent:@"objects.gorm"] atomically:YES]) {
    std::fprintf(stderr, "bench_make_toolkit_interface: cannot write %s\n", argv[1]);
    return 1;
  }
  [pool release];
  return 0;
}
