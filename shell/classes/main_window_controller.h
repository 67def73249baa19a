// The controller of the application's window.
#pragma once

#import <AppKit/AppKit.h>

#include "bridge/peer_slot_methods.h"

@interface MainWindowController : NSWindowController {
    ManagedPeerSlot __monoObjectGCHandle;
}
MANAGED_PEER_SLOT_DECLARATIONS
- (signed char)conformsToProtocol:(void*)protocol;
@end
