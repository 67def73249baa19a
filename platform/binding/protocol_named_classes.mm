// Classes named after the protocols they adopt. They keep no managed state, so no peer slot.
#import <AppKit/AppKit.h>

#import "WebKit/WebPolicyDelegate.h"

@interface WebPolicyDelegate : NSObject <WebPolicyDelegate>
@end

@implementation WebPolicyDelegate
@end

@interface NSApplicationDelegate : NSObject <NSApplicationDelegate>
@end

@implementation NSApplicationDelegate
@end

// This GNUstep Base is built without NSURLSession, so the protocol is not declared here.
@interface NSURLSessionDataDelegate : NSObject
@end

@implementation NSURLSessionDataDelegate
@end
