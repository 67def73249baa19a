// The application's window, with its web-view outlet.
#pragma once

#import <AppKit/AppKit.h>

#include "bridge/peer_slot_methods.h"

@class WebView;

@interface MainWindow : NSWindow {
    ManagedPeerSlot __monoObjectGCHandle;
}
// No instance variable backs the outlet: its value lives in the managed object.
@property(nonatomic, assign) WebView* MainWebView;
MANAGED_PEER_SLOT_DECLARATIONS
- (signed char)conformsToProtocol:(void*)protocol;
@end
