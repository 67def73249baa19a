// The web policy delegate whose every navigation and new-window decision managed code makes.
#pragma once

#import <Foundation/Foundation.h>
#import <WebKit/WebPolicyDelegate.h>

#include "bridge/peer_slot_methods.h"

@interface Kestavo_LocalOnlyWebPolicyDelegate : NSObject <WebPolicyDelegate> {
    ManagedPeerSlot __monoObjectGCHandle;
}
MANAGED_PEER_SLOT_DECLARATIONS
- (signed char)conformsToProtocol:(void*)protocol;
@end
