// A second start-up baseline: the toolkit alone, without Mono or the shell. Starts NSApplication
// with a delegate that ends the process when launching has finished, as the bench bundle does.
#import <AppKit/AppKit.h>

#include <unistd.h>

@interface ExitingDelegate : NSObject
@end

@implementation ExitingDelegate
- (void)applicationDidFinishLaunching:(NSNotification*)notification {
    (void)notification;
    _exit(0);
}
@end

int main() {
    [[NSAutoreleasePool alloc] init];  // drained by the exit
    NSApplication* application = [NSApplication sharedApplication];
    [application setDelegate:[[ExitingDelegate alloc] init]];
    [application run];
    return 1;  // the delegate exits before the run loop could return
}
