// The disposer that releases managed objects on the main thread; natively only its peer slot.
#import <Foundation/Foundation.h>

#include "bridge/peer_slot_methods.h"

@interface Foundation_Disposer : NSObject {
    ManagedPeerSlot __monoObjectGCHandle;
}
MANAGED_PEER_SLOT_DECLARATIONS
@end

@implementation Foundation_Disposer
MANAGED_PEER_SLOT_METHODS
@end
