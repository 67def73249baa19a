// The dispatchers that run a managed callback when they receive their action message. The
// callback lives in the managed peer; natively they carry only the peer slot.
#import <Foundation/Foundation.h>

#include "bridge/peer_slot_methods.h"

@interface Foundation_ActionDispatcher : NSObject {
    ManagedPeerSlot __monoObjectGCHandle;
}
MANAGED_PEER_SLOT_DECLARATIONS
@end

@implementation Foundation_ActionDispatcher
MANAGED_PEER_SLOT_METHODS
@end

@interface Foundation_Dispatcher : NSObject {
    ManagedPeerSlot __monoObjectGCHandle;
}
MANAGED_PEER_SLOT_DECLARATIONS
@end

@implementation Foundation_Dispatcher
MANAGED_PEER_SLOT_METHODS
@end

// Subclasses inherit the slot and its methods.
@interface Foundation_SynchronizationContextDispatcher : Foundation_Dispatcher
@end

@implementation Foundation_SynchronizationContextDispatcher
@end

@interface Foundation_AsyncDispatcher : Foundation_Dispatcher
@end

@implementation Foundation_AsyncDispatcher
@end

@interface Foundation_AsyncSynchronizationContextDispatcher : Foundation_AsyncDispatcher
@end

@implementation Foundation_AsyncSynchronizationContextDispatcher
@end
