// The binding's own web policy delegate. Its decisions are managed code; natively it carries
// the peer slot and adopts the protocol.
#import <Foundation/Foundation.h>

#import "WebKit/WebPolicyDelegate.h"
#include "bridge/peer_slot_methods.h"

@interface WebKit_LocalPolicyDelegate : NSObject <WebPolicyDelegate> {
    ManagedPeerSlot __monoObjectGCHandle;
}
MANAGED_PEER_SLOT_DECLARATIONS
@end

@implementation WebKit_LocalPolicyDelegate
MANAGED_PEER_SLOT_METHODS
@end
