// The toolkit's side of the start-up trace: method replacements on AppKit classes, installed
// only when the trace is on.
#import <AppKit/AppKit.h>

#include "startup_trace/startup_trace.h"

@interface KestavoStartupTraceWatcher : NSObject
@end

namespace {

// Function pointers change type through a generic one (a direct cast is a warning).
template <typename To, typename From>
To function_cast(From function) {
    return reinterpret_cast<To>(reinterpret_cast<void (*)(void)>(function));
}

IMP original_load_window = nullptr;
IMP original_text_draw = nullptr;
bool page_drawn = false;

void traced_load_window(id self, SEL command) {
    startup_trace_mark("interface-file-begin");
    function_cast<void (*)(id, SEL)>(original_load_window)(self, command);
    startup_trace_mark("interface-file-end");
}

void traced_text_draw(id self, SEL command, NSRect rect) {
    function_cast<void (*)(id, SEL, NSRect)>(original_text_draw)(self, command, rect);
    if (page_drawn || [[self string] length] == 0 || ![[self window] isVisible]) return;
    page_drawn = true;
    startup_trace_mark("text-drawn");
    // The window reaches the screen when the display pass that drew the text is flushed.
    [KestavoStartupTraceWatcher performSelector:@selector(pageDrawn)
                                     withObject:nil
                                     afterDelay:0
                                        inModes:[NSArray arrayWithObjects:NSDefaultRunLoopMode,
                                                                          NSModalPanelRunLoopMode, nil]];
}

IMP replace(Class cls, SEL selector, IMP replacement) {
    Method method = class_getInstanceMethod(cls, selector);
    return method == nullptr ? nullptr : method_setImplementation(method, replacement);
}

}  // namespace

@implementation KestavoStartupTraceWatcher
+ (void)launchFinished:(NSNotification*)notification {
    (void)notification;
    startup_trace_mark("launch-finished");
}

+ (void)pageDrawn {
    startup_trace_page_drawn();
}
@end

extern "C" void startup_trace_watch_toolkit(void) {
    if (!startup_trace_enabled() || original_load_window != nullptr) return;
    original_load_window =
        replace([NSWindowController class], @selector(loadWindow), function_cast<IMP>(traced_load_window));
    original_text_draw = replace([NSTextView class], @selector(drawRect:), function_cast<IMP>(traced_text_draw));
    [[NSNotificationCenter defaultCenter] addObserver:[KestavoStartupTraceWatcher class]
                                             selector:@selector(launchFinished:)
                                                 name:NSApplicationDidFinishLaunchingNotification
                                               object:nil];
}
