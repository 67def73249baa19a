// Tokens that tie a gesture recognizer's action to a managed callback. The base token carries
// the peer slot; every specific token inherits it.
#import <Foundation/Foundation.h>

#include "bridge/peer_slot_methods.h"

@interface AppKit_GestureCallbackToken : NSObject {
    ManagedPeerSlot __monoObjectGCHandle;
}
MANAGED_PEER_SLOT_DECLARATIONS
@end

@implementation AppKit_GestureCallbackToken
MANAGED_PEER_SLOT_METHODS
@end

#define GESTURE_CALLBACK_TOKEN(name)                \
    @interface name : AppKit_GestureCallbackToken \
    @end                                           \
    @implementation name                           \
    @end

GESTURE_CALLBACK_TOKEN(AppKit_ParameterlessGestureCallbackToken)
GESTURE_CALLBACK_TOKEN(AppKit_ParameterizedGestureCallbackToken)
GESTURE_CALLBACK_TOKEN(AppKit_NSClickGestureRecognizer_Callback)
GESTURE_CALLBACK_TOKEN(AppKit_NSMagnificationGestureRecognizer_Callback)
GESTURE_CALLBACK_TOKEN(AppKit_NSPanGestureRecognizer_Callback)
GESTURE_CALLBACK_TOKEN(AppKit_NSPressGestureRecognizer_Callback)
GESTURE_CALLBACK_TOKEN(AppKit_NSRotationGestureRecognizer_Callback)
