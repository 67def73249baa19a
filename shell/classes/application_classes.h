// The four application classes as native code sees them.
#pragma once

#import <AppKit/AppKit.h>

#include "managed_peer_slot.h"

@interface MainWindow : NSWindow {
    ManagedPeerSlot __monoObjectGCHandle;
}
@end

@interface MainWindowController : NSWindowController {
    ManagedPeerSlot __monoObjectGCHandle;
}
@end

@interface AppDelegate : NSObject {
    ManagedPeerSlot __monoObjectGCHandle;
}
@end

@interface Kestavo_LocalOnlyWebPolicyDelegate : NSObject {
    ManagedPeerSlot __monoObjectGCHandle;
}
@end
