#include "cocoa_threading.h"

#import <Foundation/Foundation.h>

@interface KestavoLauncherThreadStarter : NSObject
+ (void)run:(id)unused;
@end

@implementation KestavoLauncherThreadStarter
+ (void)run:(id)unused {
    (void)unused;
    NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
    [pool drain];
}
@end

namespace launcher {

void start_cocoa_threading() {
    [NSThread detachNewThreadSelector:@selector(run:) toTarget:[KestavoLauncherThreadStarter class] withObject:nil];
}

}  // namespace launcher
