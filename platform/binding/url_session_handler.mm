// The native side of the binding's NSURLSession-based handler: the session delegate and the
// input stream that hands response bytes to managed code. Both keep their state in the peer.
#import <Foundation/Foundation.h>

#include "bridge/peer_slot_methods.h"

// It would adopt NSURLSessionDataDelegate; this GNUstep Base is built without NSURLSession.
@interface Foundation_UrlSessionHandlerDelegate : NSObject {
    ManagedPeerSlot __monoObjectGCHandle;
}
MANAGED_PEER_SLOT_DECLARATIONS
@end

@implementation Foundation_UrlSessionHandlerDelegate
MANAGED_PEER_SLOT_METHODS
@end

@interface Foundation_UrlSessionHandlerInputStream : NSInputStream {
    ManagedPeerSlot __monoObjectGCHandle;
}
MANAGED_PEER_SLOT_DECLARATIONS
@end

@implementation Foundation_UrlSessionHandlerInputStream
MANAGED_PEER_SLOT_METHODS
@end
