// The application delegate: carries launch completion and termination into managed code.
#pragma once

#import <AppKit/AppKit.h>

#include "bridge/peer_slot_methods.h"

@interface AppDelegate : NSObject <NSApplicationDelegate> {
    ManagedPeerSlot __monoObjectGCHandle;
}
MANAGED_PEER_SLOT_DECLARATIONS
- (signed char)conformsToProtocol:(void*)protocol;
@end
